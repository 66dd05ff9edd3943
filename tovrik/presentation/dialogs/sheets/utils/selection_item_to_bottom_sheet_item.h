#pragma once

#include "tovrik/presentation/extensions/selection_sheet_item.h"
#include "tovrik/presentation/providers/selection_sheet_state.h"

namespace tovrik {

// The kit's selectable entry of a selection row and of its subtree (same shape, same order), each
// marked selected when `selectedIds` holds its id. The plain subtitle is shown, never the styled one.
tovrik_ui::CBottomSheetSelectItem toBottomSheetItem(const SelectionSheetItem &item, const SelectedIds &selectedIds);

} // namespace tovrik
