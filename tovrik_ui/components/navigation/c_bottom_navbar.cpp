#include "tovrik_ui/components/navigation/c_bottom_navbar.h"

#include "tovrik_ui/components/navigation/c_bottom_navbar_item.h"

#include <QHBoxLayout>

namespace tovrik_ui {

CBottomNavbar::CBottomNavbar(const QList<CBottomNavbarItem *> &items, QWidget *parent) : QWidget(parent), m_items(items)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(gap);
    for (CBottomNavbarItem *item : items)
        row->addWidget(item, 1, Qt::AlignVCenter);
}

} // namespace tovrik_ui
