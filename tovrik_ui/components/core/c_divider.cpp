/*
 * Fills its whole rectangle with the divider colour, so the line's thickness and length come
 * entirely from the size the layout gives it.
 */
#include "tovrik_ui/components/core/c_divider.h"

#include "tovrik_ui/theme/app_theme.h"

#include <QPainter>

namespace tovrik_ui {

CDivider::CDivider(CDividerDirection direction, QWidget *parent) : KitWidget(parent), m_direction(direction)
{
    // Fixed across the line holds the hinted thickness of 1; Expanding lets the length grow.
    if (direction == CDividerDirection::horizontal)
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    else
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

QSize CDivider::sizeHint() const { return m_direction == CDividerDirection::horizontal ? QSize(1, 1) : QSize(1, 1); }

void CDivider::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), scheme().divider);
}

} // namespace tovrik_ui
