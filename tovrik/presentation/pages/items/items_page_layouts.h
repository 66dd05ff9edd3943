#pragma once

#include <QWidget>

#include <functional>

namespace tovrik {

// The parts of the items screen's two layouts.
namespace items_page {

// The items of the items filter: the list, "no items" for an empty register, or the nothing-found
// view when the search or the filters leave nothing (with the clear button while filters are
// active). The first row and the screen's centre are targets of the feature tour.
QWidget *itemsBody();

// The narrow layout: the app bar, the items, the bottom navigation and, while an organisation is
// valid, the floating create button (tap: `onQuickAdd`, long press: `onCreate`).
QWidget *mobileLayout(std::function<void()> onQuickAdd, std::function<void()> onCreate);

// The desktop layout: the top bar over the items.
QWidget *desktopLayout(std::function<void()> onCreate);

} // namespace items_page

} // namespace tovrik
