#pragma once

#include "tovrik_ui/components/select/c_bottom_sheet_select_item.h"

#include <functional>

namespace tovrik_ui {

class LazyColumn;

using SelectItemTap = std::function<void(const CBottomSheetSelectItem &entry)>;

// The entries of a selection list as rows (SelectEntryTile) 8 apart, built only near the view:
// each row is indented by its depth, on the `elevated` surface, calls `onTap` with its entry, and
// enters fading up after the stagger delay of its index the first time it is shown.
LazyColumn *entryTileList(QList<FlatSelectItem> entries, SelectItemTap onTap);

} // namespace tovrik_ui
