#pragma once

#include <QWidget>

#include <functional>

namespace tovrik {

// The parts of the items screen's two layouts.
namespace items_page {

// The area of the items (`content`); its centre is the last target of the feature tour.
QWidget *itemsBody(QWidget *content);

// The narrow layout: the header (title with the filter indicator, options menu), the search field,
// the active-filter chips, the list (or the no-organisation warning), the bottom navigation and,
// while an organisation is valid, the floating create button (tap: `onQuickAdd`, long press:
// `onCreate`).
QWidget *mobileLayout(std::function<void()> onQuickAdd, std::function<void()> onCreate);

// The desktop layout: the top bar over the grid (or the no-organisation warning).
QWidget *desktopLayout(std::function<void()> onCreate);

} // namespace items_page

} // namespace tovrik
