#pragma once

#include "tovrik/presentation/dialogs/sheets/models/filter_context_entry.h"
#include "tovrik/presentation/extensions/selection_sheet_item.h"
#include "tovrik/presentation/providers/selection_sheet_state.h"
#include "tovrik_ui/components/select/c_bottom_sheet_select_item.h"
#include "tovrik_ui/screen/consumer_view.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace tovrik {

// What the items selection pages use of the shared selection state, its action bar and the
// subtitle builders, in one place.
namespace ItemSelectionBridge {

SelectedIds watchSelection(tovrik_ui::ViewRef &ref, const QString &sheetId);
SelectedIds readSelection(foundation::ProviderContainer &container, const QString &sheetId);
void select(foundation::ProviderContainer &container, const QString &sheetId, const QStringList &ids);
void toggle(foundation::ProviderContainer &container, const QString &sheetId, const QString &id, bool multiSelect);
void remove(foundation::ProviderContainer &container, const QString &sheetId, const QString &id);
void clear(foundation::ProviderContainer &container, const QString &sheetId);

// The action bar: "Choose (n)", handing the chosen ids to `onConfirm`.
QWidget *chooseBar(const QString &sheetId, std::function<void(const QStringList &)> onConfirm);
// A row of the list, chosen when `selected` holds its id.
tovrik_ui::CBottomSheetSelectItem row(const SelectionSheetItem &item, const SelectedIds &selected);
// The filters the caller listed, else "All items".
QWidget *filterContextSubtitle(const std::optional<QList<FilterContextEntry>> &entries);

} // namespace ItemSelectionBridge

} // namespace tovrik
