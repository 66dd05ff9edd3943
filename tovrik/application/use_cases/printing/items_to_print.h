#pragma once

#include "tovrik/domain/entities/item_with_labels.h"
#include "tovrik/domain/filters/items_filter.h"
#include "tovrik/domain/states/printing_format_state.h"

#include "foundation/providers/provider_container.h"

#include <QFuture>

#include <optional>

namespace tovrik {

// The items filter of a print list: the default filter (newest change first, label descendants
// included) narrowed to the listed item ids. None for an empty print list: it selects no item
// (an empty id list would restrict nothing and select the whole register).
std::optional<ItemsFilter> itemsToPrintFilter(const PrintingFormatState &state);
// The same for the print list's item ids.
std::optional<ItemsFilter> itemsToPrintFilter(const QStringList &ids);

// The items of the print list as the items query has them now, read once without watching: an
// empty list at once for an empty print list, else the query's first result (it fails when the
// query does). Main thread.
QFuture<QList<ItemWithLabels>> readItemsToPrint(foundation::ProviderContainer &container, const PrintingFormatState &state);

// The copies to print of an item: the count of the first print-list entry for it, 1 without one.
int printCopiesOf(const PrintingFormatState &state, const QString &itemId);

} // namespace tovrik
