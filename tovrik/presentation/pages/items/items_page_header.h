#pragma once

class QWidget;

namespace tovrik {

namespace items_page {

// The mobile header's filter indicator: a filter icon without active filters, else a big chip with
// their number; each change of the number fades and scales the new view in over 150 ms.
QWidget *filterIndicator();

// The mobile header's options menu: items filtration, organisation history, bulk insert and label
// editing, in this order.
QWidget *optionsMenu();

} // namespace items_page

} // namespace tovrik
