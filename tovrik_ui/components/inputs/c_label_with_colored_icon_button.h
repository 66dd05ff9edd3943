#pragma once

#include "tovrik_ui/theme/kit_widget.h"
#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/shown_text.h"

namespace tovrik_ui {

// A chosen value as a dropdown shows it: a small coloured icon square, 8 apart from its caption in
// regular 14 tertiary; as wide as its content.
class CLabelWithColoredIconButton : public KitWidget {
    Q_OBJECT
public:
    CLabelWithColoredIconButton(const UiText &label, QColor color, IconData icon, QWidget *parent = nullptr);

    QString label() const { return textOf(m_label.text()); }
    QColor color() const { return m_color; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The same drawn into another view's painting: the size of `label` (laid out in regular 14
    // tertiary) and the square and caption painted at `box`.
    static QSizeF measure(const TextBlock &label);
    static void paint(QPainter &painter, const QRectF &box, const CustomColorScheme &scheme, const TextBlock &label,
                      const QColor &color, IconData icon, const QColor &ring = {});

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const TextBlock &labelBlock() const { return m_label.block(texts(), scheme().textStyles.regular14Tertiary()); }

    ShownText m_label;
    QColor m_color;
    IconData m_icon;
};

} // namespace tovrik_ui
