#pragma once

#include "tovrik/domain/entities/item_with_labels.h"

#include "foundation/providers/async_value.h"

#include <QList>

namespace tovrik_ui {
class ViewRef;
}

namespace tovrik {

struct PrintingFormatState;

using PrintListItems = foundation::AsyncValue<QList<ItemWithLabels>>;

// The items of the print list as the print sheet shows them, watched: the items query narrowed to
// the listed ids, newest change first. An empty print list selects no item (an empty list at
// once, without a query).
PrintListItems watchPrintListItems(tovrik_ui::ViewRef &ref);

// The labels the print list asks for: the sum of its entries' counts, found or not.
int totalLabelsOf(const PrintingFormatState &state);

} // namespace tovrik
