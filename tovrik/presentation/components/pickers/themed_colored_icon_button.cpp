/*
 * Draws a square icon button by asking its two colour functions on every paint, so a plain
 * update() is enough to show a changed scheme or selection.
 */
#include "tovrik/presentation/components/pickers/themed_colored_icon_button.h"

#include <QPainter>

namespace tovrik {

using tovrik_ui::CColoredIconButton;

ThemedColoredIconButton::ThemedColoredIconButton(tovrik_ui::CColoredButtonType type, Color fill, tovrik_ui::IconData icon,
                                                 Color iconColor, std::function<void()> onTap, QWidget *parent)
    : TappableWidget(parent), m_type(type), m_fill(std::move(fill)), m_icon(icon), m_iconColor(std::move(iconColor))
{
    setOnTap(std::move(onTap));
    setPressEffect(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

QSize ThemedColoredIconButton::sizeHint() const
{
    // The same outer size serves the hint and the painting, and the fixed policy keeps layouts
    // from stretching the button.
    const int s = int(CColoredIconButton::metrics(m_type).outerSize);
    return {s, s};
}

QString ThemedColoredIconButton::accessibleText() const
{
    // Names the button by its glyph's code point in upper-case hex: 0xE182 reads "U+E182".
    return QStringLiteral("U+%1").arg(QString::number(quint32(m_icon.codePoint), 16).toUpper());
}

void ThemedColoredIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Has to precede the drawing, as it acts on the painter used for the square.
    applyMotion(painter);
    const qreal s = CColoredIconButton::metrics(m_type).outerSize;
    const QRectF box((width() - s) / 2, (height() - s) / 2, s, s);
    CColoredIconButton::paintSquare(painter, box, m_type, fill(), m_icon, iconColor());
}

} // namespace tovrik
