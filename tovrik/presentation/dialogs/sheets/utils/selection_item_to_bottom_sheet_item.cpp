/*
 * Converts a selection row and its subtree to the kit's entry, then marks the selection in a
 * second pass.
 */
#include "tovrik/presentation/dialogs/sheets/utils/selection_item_to_bottom_sheet_item.h"

namespace tovrik {

namespace {

void markSelected(tovrik_ui::CBottomSheetSelectItem &entry, const SelectedIds &selectedIds)
{
    // Assigned for every entry, so a flag set by the conversion does not survive; a selected
    // parent does not select its children.
    entry.selected = selectedIds.contains(entry.id);
    for (tovrik_ui::CBottomSheetSelectItem &child : entry.children)
        markSelected(child, selectedIds);
}

} // namespace

tovrik_ui::CBottomSheetSelectItem toBottomSheetItem(const SelectionSheetItem &item, const SelectedIds &selectedIds)
{
    tovrik_ui::CBottomSheetSelectItem entry = item.toSelectItem();
    markSelected(entry, selectedIds);
    return entry;
}

} // namespace tovrik
