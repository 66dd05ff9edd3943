#pragma once

#include "tovrik_ui/components/select/c_bottom_sheet_select_item.h"

#include <functional>
#include <optional>

namespace tovrik_ui {

class CIconTile;
class LazyColumn;

using SelectItemTap = std::function<void(const CBottomSheetSelectItem &entry)>;

// The row of one entry at `depth` in the tree: a CIconTile on the `elevated` surface with a
// checkmark, calling `onTap` with the entry. `wasSelected`: how the entry was shown before this
// row was made (its checkmark turns from there once the row is shown); none: as it is now.
CIconTile *entryTile(int depth, const CBottomSheetSelectItem &entry, std::optional<bool> wasSelected, SelectItemTap onTap);

// The entries of a selection list as rows (entryTile) 8 apart, built only near the view:
// each row is indented by its depth, on the `elevated` surface, calls `onTap` with its entry, and
// enters fading up after the stagger delay of its index the first time it is shown.
LazyColumn *entryTileList(QList<FlatSelectItem> entries, SelectItemTap onTap);

// The same for a long flat list read by window: `entryAt` answers the entry at an index, or none
// while it has not been read; such a row holds its place, empty, until LazyColumn::refresh builds
// the rows again once the entries have come.
using EntryAt = std::function<std::optional<CBottomSheetSelectItem>(int index)>;
LazyColumn *windowedEntryTileList(int count, EntryAt entryAt, SelectItemTap onTap);

} // namespace tovrik_ui
