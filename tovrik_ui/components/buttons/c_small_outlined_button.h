#pragma once

#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/tappable_widget.h"

namespace tovrik_ui {

// A compact button: outlined in `border` with tertiary text, or filled with `primary` when selected.
class CSmallOutlinedButton : public TappableWidget {
    Q_OBJECT
public:
    CSmallOutlinedButton(const QString &label, std::function<void()> onTap, bool selected = false,
                         IconData icon = {}, QWidget *parent = nullptr);
    void setSelected(bool selected);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    QPainterPath inkShape() const override;

private:
    TextStyle labelStyle() const;

    QString m_label;
    bool m_selected;
    IconData m_icon;
};

} // namespace tovrik_ui
