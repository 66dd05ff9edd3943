/*
 * Adds selection, a tap callback and an ink effect to CSurface. A press records the left button
 * and starts the ink, the release decides whether it was a tap, and paintEvent() draws the ink
 * over the base panel. Selection works by swapping the surface's type, so the type to go back to
 * is stored separately.
 */
#include "tovrik_ui/components/core/c_selectable_surface.h"

#include "tovrik_ui/theme/app_theme.h"

#include <QMouseEvent>
#include <QPainter>

namespace tovrik_ui {

CSelectableSurface::CSelectableSurface(bool selected, std::function<void()> onTap, QWidget *child, CSurfaceType type,
                                       const QMargins &padding, QWidget *parent)
    : CSurface(selected ? CSurfaceType::selected : type, child, parent), m_selected(selected), m_unselectedType(type),
      m_onTap(std::move(onTap))
{
    setRadius(12);
    setPadding(padding);
    if (m_onTap)
        setCursor(Qt::PointingHandCursor);
    connect(&m_ink, &InkRipple::changed, this, qOverload<>(&QWidget::update));
}

void CSelectableSurface::setSelected(bool selected)
{
    m_selected = selected;
    setType(selected ? CSurfaceType::selected : m_unselectedType);
}

void CSelectableSurface::mousePressEvent(QMouseEvent *event)
{
    m_down = event->button() == Qt::LeftButton;
    if (m_down && m_onTap)
        m_ink.press(event->position(), panelRect());
    event->accept();
}

void CSelectableSurface::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap needs the left button pressed and then released inside the widget; letting go outside
    // cancels the ink.
    const bool tapped = m_down && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_down = false;
    tapped ? m_ink.release() : m_ink.cancel();
    // The callback runs last, when the press state and the ink are already settled.
    if (tapped && m_onTap)
        m_onTap();
}

void CSelectableSurface::paintEvent(QPaintEvent *event)
{
    CSurface::paintEvent(event);
    QPainter painter(this);
    // This radius has to match the setRadius() call in the constructor, or the ink would not
    // follow the panel's corners.
    m_ink.paint(painter, BoxPainter::roundedPath(panelRect(), CornerRadii::all(12)), InkRipple::splashColor(scheme()));
}

} // namespace tovrik_ui
