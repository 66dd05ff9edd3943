/*
 * Lays the items out once, in list order, each in a growing cell, so adding or removing one later
 * needs a new bar.
 */
#include "tovrik_ui/components/navigation/c_bottom_navbar.h"

#include "tovrik_ui/components/navigation/c_bottom_navbar_item.h"
#include "tovrik_ui/layout/layout_box.h"

namespace tovrik_ui {

CBottomNavbar::CBottomNavbar(const QList<CBottomNavbarItem *> &items, QWidget *parent) : QWidget(parent), m_items(items)
{
    QList<LayoutItem> cells;
    for (CBottomNavbarItem *item : items)
        cells << grow(aligned(item, Qt::AlignVCenter));
    Row(cells).spacing(gap).attachTo(this);
}

} // namespace tovrik_ui
