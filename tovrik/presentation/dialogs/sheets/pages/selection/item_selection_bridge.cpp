/*
 * Gives the selection pages one set of functions over the selection state that is kept per sheet
 * id. Every state call looks up the provider for the given `sheetId`, so callers that pass the
 * same id share one selection and callers with different ids stay apart. Reads hand back a
 * SelectedIds, changes go through the provider's notifier, and the bar and the row builder work
 * with the same kind of id set.
 */
#include "tovrik/presentation/dialogs/sheets/pages/selection/item_selection_bridge.h"

#include "tovrik/presentation/dialogs/sheets/components/sheet_selection_choose_sab.h"
#include "tovrik/presentation/dialogs/sheets/utils/selection_item_to_bottom_sheet_item.h"
#include "tovrik/presentation/dialogs/sheets/utils/sheet_subtitles.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/providers/selection_sheet_state.h"
#include "tovrik_ui/utils/text_span_view.h"

namespace tovrik {

using namespace tovrik_ui;

SelectedIds ItemSelectionBridge::watchSelection(ViewRef &ref, const QString &sheetId)
{
    // Subscribes the view behind `ref`, so this belongs in a build; a callback that holds only the
    // container takes readSelection.
    return ref.watch(selectionSheetStateProvider(sheetId));
}

SelectedIds ItemSelectionBridge::readSelection(foundation::ProviderContainer &container, const QString &sheetId)
{
    return container.read(selectionSheetStateProvider(sheetId));
}

void ItemSelectionBridge::select(foundation::ProviderContainer &container, const QString &sheetId, const QStringList &ids)
{
    container.notifier(selectionSheetStateProvider(sheetId)).selectAll(ids);
}

void ItemSelectionBridge::toggle(foundation::ProviderContainer &container, const QString &sheetId, const QString &id, bool multiSelect)
{
    container.notifier(selectionSheetStateProvider(sheetId)).toggle(id, multiSelect);
}

void ItemSelectionBridge::remove(foundation::ProviderContainer &container, const QString &sheetId, const QString &id)
{
    container.notifier(selectionSheetStateProvider(sheetId)).remove(id);
}

void ItemSelectionBridge::clear(foundation::ProviderContainer &container, const QString &sheetId)
{
    container.notifier(selectionSheetStateProvider(sheetId)).clear();
}

QWidget *ItemSelectionBridge::chooseBar(const QString &sheetId, std::function<void(const QStringList &)> onConfirm)
{
    // The bar reports a SelectedIds while callers want plain ids, hence the unwrapping.
    // `onConfirm` is copied into the closure and called unchecked, so it must not be empty.
    auto *bar = new SheetSelectionChooseSab(sheetId, [onConfirm](const SelectedIds &ids) { onConfirm(ids.values()); });
    bar->setObjectName(QStringLiteral("choose"));
    return bar;
}

CBottomSheetSelectItem ItemSelectionBridge::row(const SelectionSheetItem &item, const SelectedIds &selected)
{
    return toBottomSheetItem(item, selected);
}

QWidget *ItemSelectionBridge::filterContextSubtitle(const std::optional<QList<FilterContextEntry>> &entries)
{
    return buildFilterContextSubtitle(localised(&Translations::filterContextAllItems), entries);
}

} // namespace tovrik
