#include "tovrik_ui/components/inputs/c_label_with_colored_icon_button.h"

#include "tovrik_ui/components/buttons/c_colored_icon_button.h"

#include <QPainter>

#include <cmath>

namespace tovrik_ui {

namespace {
constexpr qreal gap = 8;
qreal squareSize() { return CColoredIconButton::metrics(CColoredButtonType::small).outerSize; }
} // namespace

CLabelWithColoredIconButton::CLabelWithColoredIconButton(const UiText &label, QColor color, IconData icon, QWidget *parent)
    : KitWidget(parent), m_label(label), m_color(color), m_icon(icon)
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QSize CLabelWithColoredIconButton::sizeHint() const
{
    const QSizeF line = labelBlock().lineSize();
    return QSizeF(squareSize() + gap + line.width(), std::max(squareSize(), line.height())).toSize();
}

QSize CLabelWithColoredIconButton::minimumSizeHint() const
{
    return {static_cast<int>(squareSize() + gap + 24), sizeHint().height()};
}

void CLabelWithColoredIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = squareSize();
    CColoredIconButton::paintSquare(painter, QRectF(0, (height() - s) / 2, s, s), CColoredButtonType::small, m_color, m_icon,
                                    scheme().textPrimary);
    labelBlock().paintLine(painter, QRectF(rect()).adjusted(s + gap, 0, 0, 0));
}

} // namespace tovrik_ui
