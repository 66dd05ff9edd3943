#include "tovrik_ui/components/core/c_selectable_surface.h"

#include <QMouseEvent>

namespace tovrik_ui {

CSelectableSurface::CSelectableSurface(bool selected, std::function<void()> onTap, QWidget *child, CSurfaceType type,
                                       const QMargins &padding, QWidget *parent)
    : CSurface(selected ? CSurfaceType::selected : type, child, parent), selected_(selected), unselectedType_(type),
      onTap_(std::move(onTap))
{
    setRadius(12);
    setPadding(padding);
    if (onTap_)
        setCursor(Qt::PointingHandCursor);
}

void CSelectableSurface::setSelected(bool selected)
{
    selected_ = selected;
    setType(selected ? CSurfaceType::selected : unselectedType_);
}

void CSelectableSurface::mousePressEvent(QMouseEvent *event)
{
    down_ = event->button() == Qt::LeftButton;
    event->accept();
}

void CSelectableSurface::mouseReleaseEvent(QMouseEvent *event)
{
    const bool tapped = down_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    down_ = false;
    if (tapped && onTap_)
        onTap_();
}

} // namespace tovrik_ui
