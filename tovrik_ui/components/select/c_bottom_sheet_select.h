#pragma once

#include "tovrik_ui/components/bottom_sheet/c_bottom_sheet.h"
#include "tovrik_ui/components/select/c_bottom_sheet_select_item.h"
#include "tovrik_ui/components/select/entry_tile_list.h"

namespace tovrik_ui {

class LazyColumn;
class SegmentScrollView;

// A selection list in a plain bottom sheet (CBottomSheet with the header and bottom padding): the
// search input and 24, the selected-items card and 24, the entries flattened depth first as rows
// 8 apart, then 16 and the confirm button. With fewer than 8 entries the list is as high as its
// rows; from 8 it fills the sheet's remaining height and scrolls with the kit's scrollbar.
class CBottomSheetSelect : public CBottomSheet {
    Q_OBJECT
public:
    struct Config {
        QList<CBottomSheetSelectItem> items{};
        CBottomSheetHeader *header = nullptr;
        SelectItemTap onTap{};
        QWidget *searchInput = nullptr;
        // A CBottomSheetSelectedItemsCard.
        QWidget *selectedItemsCard = nullptr;
        // A CButton.
        QWidget *confirmButton = nullptr;
        std::optional<int> bottomPadding{};
    };
    // From this many entries the list fills the sheet.
    static constexpr int fillingEntryCount = 8;

    explicit CBottomSheetSelect(const Config &config, QWidget *parent = nullptr);

    // The scrolling list and its rows (null without entries).
    SegmentScrollView *listView() const { return m_listView; }
    LazyColumn *list() const { return m_list; }

private:
    struct Parts;
    CBottomSheetSelect(const Parts &parts, QWidget *parent);

    SegmentScrollView *m_listView;
    LazyColumn *m_list;
};

} // namespace tovrik_ui
