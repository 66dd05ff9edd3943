#pragma once

#include "tovrik_ui/theme/kit_widget.h"
#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/shown_text.h"

namespace tovrik_ui {

// A compact legend entry: a 3 × 32 colour bar, an optional 20 icon, and the label over the value
// and its percentage; drawn at 40 % opacity while inactive. It takes no taps.
class CLegendItemAlt : public KitWidget {
    Q_OBJECT
public:
    CLegendItemAlt(QColor color, const UiText &label, qint64 value, double percentage, IconData icon = {},
                   bool isActive = true, QWidget *parent = nullptr);

    qreal opacity() const { return m_active ? 1.0 : 0.4; }
    QString valueText() const;
    QString percentageText() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal textLeft() const;

    QColor m_color;
    ShownText m_label;
    ShownText m_value, m_percentage;
    IconData m_icon;
    bool m_active;
};

} // namespace tovrik_ui
