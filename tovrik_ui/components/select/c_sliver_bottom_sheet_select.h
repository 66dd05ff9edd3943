#pragma once

#include "tovrik_ui/components/select/c_bottom_sheet_select_item.h"
#include "tovrik_ui/components/select/entry_tile_list.h"

#include <QWidget>

#include <optional>

namespace tovrik_ui {

class CChartEmptyState;
class LazyColumn;
class ProgressSpinner;

// A selection list as a scroll segment of a sheet page (the selection and editing sheets): 16 of
// space; the search input (and 24) and the header (and 16), 16 in from the sides, when given; then,
// 16 in from the sides and `bottomPadding` above the end, a spinner while loading (even when
// entries exist), else the entries flattened depth first as rows 8 apart (built only near the
// view, so thousands of entries cost what the visible ones cost), else the empty text in a 180-high
// empty state when one is given, else nothing.
class CSliverBottomSheetSelect : public QWidget {
    Q_OBJECT
public:
    struct Config {
        QList<CBottomSheetSelectItem> items{};
        // A long flat list read by window, in place of `items`: its length and its entries by
        // index (windowedEntryTileList).
        int count = 0;
        EntryAt entryAt{};
        SelectItemTap onTap{};
        // Shown above the list (active filters, the number of results).
        QWidget *header = nullptr;
        QWidget *searchInput = nullptr;
        // Callers leave 64, or 128 under a large action bar.
        int bottomPadding = 0;
        bool isLoading = false;
        std::optional<UiText> emptyText{};
    };
    static constexpr int emptyStateHeight = 180;

    explicit CSliverBottomSheetSelect(const Config &config, QWidget *parent = nullptr);

    // What the body shows (null for what it does not).
    LazyColumn *list() const { return m_list; }
    ProgressSpinner *spinner() const { return m_spinner; }
    CChartEmptyState *emptyState() const { return m_emptyState; }

private:
    LazyColumn *m_list = nullptr;
    ProgressSpinner *m_spinner = nullptr;
    CChartEmptyState *m_emptyState = nullptr;
};

} // namespace tovrik_ui
