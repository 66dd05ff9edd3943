/*
 * Lays out and paints a coloured icon square with a one-line caption after it. The static measure
 * and paint work from an already laid-out text block; the widget's own sizeHint and paintEvent go
 * through them, so both uses look alike. All of them take the square's side from squareSize, which
 * keeps the measured width and the painted offset in step.
 */
#include "tovrik_ui/components/inputs/c_label_with_colored_icon_button.h"

#include "tovrik_ui/components/buttons/c_colored_icon_button.h"

#include <QPainter>

#include <cmath>

namespace tovrik_ui {

namespace {
constexpr qreal labelWithColoredIconButtonGap = 8;
qreal squareSize() { return CColoredIconButton::metrics(CColoredButtonType::small).outerSize; }
} // namespace

CLabelWithColoredIconButton::CLabelWithColoredIconButton(const UiText &label, QColor color, IconData icon, QWidget *parent)
    : KitWidget(parent), m_label(label), m_color(color), m_icon(icon)
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QSizeF CLabelWithColoredIconButton::measure(const TextBlock &label)
{
    const QSizeF line = label.lineSize();
    return {squareSize() + labelWithColoredIconButtonGap + line.width(), std::max(squareSize(), line.height())};
}

QSize CLabelWithColoredIconButton::sizeHint() const { return measure(labelBlock()).toSize(); }

QSize CLabelWithColoredIconButton::minimumSizeHint() const
{
    // The width may shrink until 24 is left for the caption; the height stays that of the full
    // hint.
    return {static_cast<int>(squareSize() + labelWithColoredIconButtonGap + 24), sizeHint().height()};
}

void CLabelWithColoredIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter, QRectF(rect()), scheme(), labelBlock(), m_color, m_icon);
}

void CLabelWithColoredIconButton::paint(QPainter &painter, const QRectF &box, const CustomColorScheme &scheme,
                                        const TextBlock &label, const QColor &color, IconData icon, const QColor &ring)
{
    const qreal s = squareSize();
    // Centred vertically: a square of 32 in a box 40 high starts 4 below its top.
    CColoredIconButton::paintSquare(painter, QRectF(box.left(), box.top() + (box.height() - s) / 2, s, s),
                                    CColoredButtonType::small, color, icon, scheme.textPrimary, ring);
    label.paintLine(painter, box.adjusted(s + labelWithColoredIconButtonGap, 0, 0, 0));
}

} // namespace tovrik_ui
