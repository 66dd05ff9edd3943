/*
 * Paints in layers, motion and ink first and the icon over them, looking up the icon's colour
 * again at each paint.
 */
#include "tovrik_ui/components/inputs/tertiary_icon_button.h"

#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>

namespace tovrik_ui {

void TertiaryIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    applyMotion(painter);
    paintInk(painter);
    IconPainter::paint(painter, QRectF(rect().marginsRemoved(m_padding)), m_icon, iconSize(), scheme().textTertiary);
}

} // namespace tovrik_ui
