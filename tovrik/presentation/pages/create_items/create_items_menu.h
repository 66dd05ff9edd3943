#pragma once

#include <functional>

class QWidget;

namespace tovrik {

// The "more" menu of both create-items hosts: "Duplicate from existing" (`onDuplicateFromExisting`
// picks the item to copy) and "Unselect" (the creation state back to its defaults, stored at once).
QWidget *createItemsMenu(std::function<void()> onDuplicateFromExisting);

} // namespace tovrik
