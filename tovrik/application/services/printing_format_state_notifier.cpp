/*
 * Keeps the print settings and saves them on each change. The update methods copy the current
 * state with one part replaced and pass it to apply, which shows it at once and then stores it.
 * The stored record flows back through the watched settings and rebuilds the state, so settings
 * and holder meet again after a save.
 */
#include "tovrik/application/services/printing_format_state_notifier.h"

#include "tovrik/application/use_cases/printing/printing_use_case_providers.h"
#include "tovrik/application/use_cases/printing/save_printing_format_state.h"
#include "tovrik/infrastructure/local_storage/local_settings.h"
#include "tovrik/infrastructure/local_storage/local_settings_n.h"

namespace tovrik {

PrintingFormatState PrintingFormatStateNotifier::build(foundation::Ref &ref)
{
    // Before anything has been stored, the defaults of PrintingFormatState apply.
    return ref.watch(localSettingsNProvider.select([](const LocalSettings &settings) { return settings.printingFormatState; }))
        .value_or(PrintingFormatState{});
}

QFuture<void> PrintingFormatStateNotifier::apply(const PrintingFormatState &state)
{
    // Must come before the save: the next update copies from state(). If showName is switched off
    // and the label size is changed right after, the second copy already contains the first
    // change.
    setState(state);
    // Saves of quick successive changes run side by side; each stores the whole print settings
    // into the latest record, so the last change is what stays.
    return ref().read(savePrintingFormatStateProvider)->call(state);
}

void PrintingFormatStateNotifier::updateTable(const TableExportColumnConfig::Changes &changes)
{
    // The table columns sit one level deeper, so the column settings are copied with the change
    // first and then placed into a copy of the whole state.
    apply(state().copyWith({.tableColumnConfig = state().tableColumnConfig.copyWith(changes)}));
}

// This and the other void updates drop the future of apply, so their callers are not told when a
// save ends or fails.
void PrintingFormatStateNotifier::updatePrintMode(PrintMode mode) { apply(state().copyWith({.printMode = mode})); }
void PrintingFormatStateNotifier::updateShowName(bool show) { apply(state().copyWith({.showName = show})); }
void PrintingFormatStateNotifier::updateShowDescription(bool show) { apply(state().copyWith({.showDescription = show})); }
void PrintingFormatStateNotifier::updateShowItemId(bool show) { apply(state().copyWith({.showItemId = show})); }
void PrintingFormatStateNotifier::updateShowExpiration(bool show) { apply(state().copyWith({.showExpiration = show})); }
void PrintingFormatStateNotifier::updateLabelSize(LabelSize size) { apply(state().copyWith({.labelSize = size})); }
void PrintingFormatStateNotifier::updateItemsPerPage(int itemsPerPage) { apply(state().copyWith({.itemsPerPage = itemsPerPage})); }
void PrintingFormatStateNotifier::updatePrinterType(PrinterType type) { apply(state().copyWith({.printerType = type})); }
void PrintingFormatStateNotifier::updateTableShowDescription(bool show) { updateTable({.showDescription = show}); }
void PrintingFormatStateNotifier::updateTableShowLocation(bool show) { updateTable({.showLocation = show}); }
void PrintingFormatStateNotifier::updateTableShowType(bool show) { updateTable({.showType = show}); }
void PrintingFormatStateNotifier::updateTableShowTags(bool show) { updateTable({.showTags = show}); }
void PrintingFormatStateNotifier::updateTableShowCount(bool show) { updateTable({.showCount = show}); }
void PrintingFormatStateNotifier::updateTableShowExpiration(bool show) { updateTable({.showExpiration = show}); }
void PrintingFormatStateNotifier::updateTableShowNoteColumn(bool show) { updateTable({.showNoteColumn = show}); }

void PrintingFormatStateNotifier::updateItemsToPrint(const QList<QPair<QString, int>> &items)
{
    // Replaces the whole selection rather than adding to it. The pairs ("a", 2) and ("b", 1)
    // become two entries in that order; a repeated id keeps its separate entries.
    QList<PrintingItemState> entries;
    entries.reserve(items.size());
    for (const auto &[id, count] : items)
        entries.append(PrintingItemState{.count = count, .dbItemId = id});
    apply(state().copyWith({.itemsToPrintWithCount = entries}));
}

QFuture<void> PrintingFormatStateNotifier::updateItemCount(const QString &itemId, int count)
{
    // Works on a copy, so the state changes only through apply.
    QList<PrintingItemState> entries = state().itemsToPrintWithCount;
    for (PrintingItemState &entry : entries) {
        // Each entry with this id gets the count, and the others stay as they are. A count of 0 is
        // set like any other and does not remove the entry; an unknown id leaves the list as it
        // was, yet it is still saved.
        if (entry.dbItemId == itemId)
            entry = entry.copyWith({.count = count});
    }
    // Here the save's future is returned, so the caller can wait for it or handle its failure.
    return apply(state().copyWith({.itemsToPrintWithCount = entries}));
}

} // namespace tovrik
