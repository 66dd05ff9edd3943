#pragma once

#include "tovrik_ui/screen/consumer_view.h"

#include <functional>

namespace tovrik {

// "Selected items (n)", n counting the print list's entries: an expandable card whose body lists
// the items found, one plain tile each (a spinner while they load). The caller owns the expanded
// flag: a tap on the header calls `onExpandedChanged` with its negation.
class PrintingSelectedItemsCard : public tovrik_ui::ConsumerView {
    Q_OBJECT
public:
    PrintingSelectedItemsCard(std::function<bool()> isExpanded, std::function<void(bool)> onExpandedChanged, QWidget *parent = nullptr);
};

} // namespace tovrik
