#include "tovrik_ui/components/core/c_selectable_surface.h"

#include "tovrik_ui/theme/app_theme.h"

#include <QMouseEvent>
#include <QPainter>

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
    connect(&ink_, &InkRipple::changed, this, qOverload<>(&QWidget::update));
}

void CSelectableSurface::setSelected(bool selected)
{
    selected_ = selected;
    setType(selected ? CSurfaceType::selected : unselectedType_);
}

void CSelectableSurface::mousePressEvent(QMouseEvent *event)
{
    down_ = event->button() == Qt::LeftButton;
    if (down_ && onTap_)
        ink_.press(event->position(), panelRect());
    event->accept();
}

void CSelectableSurface::mouseReleaseEvent(QMouseEvent *event)
{
    const bool tapped = down_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    down_ = false;
    tapped ? ink_.release() : ink_.cancel();
    if (tapped && onTap_)
        onTap_();
}

void CSelectableSurface::paintEvent(QPaintEvent *event)
{
    CSurface::paintEvent(event);
    QPainter painter(this);
    ink_.paint(painter, BoxPainter::roundedPath(panelRect(), CornerRadii::all(12)), InkRipple::splashColor(AppTheme::of(this)));
}

} // namespace tovrik_ui
