/*
 * Turns the stored print list into what the print sections show: the items it names, fetched
 * through a watched query, and the number of labels it asks for.
 */
#include "tovrik/presentation/printing/sections/print_list_items.h"

#include "tovrik/application/services/printing_format_state_notifier.h"
#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/application/use_cases/printing/items_to_print.h"
#include "tovrik_ui/screen/consumer_view.h"

namespace tovrik {

PrintListItems watchPrintListItems(tovrik_ui::ViewRef &ref)
{
    // The watch is narrowed to the ids, the one part of the state the query depends on.
    const QStringList ids = ref.watch(printingFormatStateProvider.select([](const PrintingFormatState &s) { return s.itemIdsToPrint(); }));
    const std::optional<ItemsFilter> filter = itemsToPrintFilter(ids);
    if (!filter)
        return PrintListItems::data({});
    return ref.watch(watchItemsWithLabelsCallProvider(filter));
}

int totalLabelsOf(const PrintingFormatState &state)
{
    int total = 0;
    // Counts of 2, 0 and 5 give 7; an empty list gives 0.
    for (const PrintingItemState &entry : state.itemsToPrintWithCount)
        total += entry.count;
    return total;
}

} // namespace tovrik
