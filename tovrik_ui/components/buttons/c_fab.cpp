/*
 * Paints a filled circle across the whole widget, then the ink, then the plus icon, so the ink
 * covers the circle but not the icon.
 */
#include "tovrik_ui/components/buttons/c_fab.h"

#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>

namespace tovrik_ui {

CFab::CFab(std::function<void()> onTap, QWidget *parent) : TappableWidget(parent)
{
    setOnTap(std::move(onTap));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CFab::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    applyMotion(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(scheme().primary);
    painter.drawEllipse(QRectF(rect()));
    paintInk(painter);
    IconPainter::paint(painter, QRectF(rect()), CIcons::plusBold, 32, scheme().textPrimary);
}

QPainterPath CFab::inkShape() const
{
    // The same ellipse as the painted circle, so the ink shape matches the round edge and leaves
    // out the widget's corners.
    QPainterPath path;
    path.addEllipse(QRectF(rect()));
    return path;
}

} // namespace tovrik_ui
