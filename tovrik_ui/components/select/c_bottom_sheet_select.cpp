/*
 * Builds the content of a bottom sheet from a selection config before the sheet itself exists.
 * Parts flattens the entries, makes the row list and its scroll view, and lays them out with the
 * optional widgets; the private constructor then hands the result to the base class and keeps
 * pointers to the list.
 */
#include "tovrik_ui/components/select/c_bottom_sheet_select.h"

#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/modal_sheet/lazy_column.h"
#include "tovrik_ui/modal_sheet/segment_scroll_view.h"

namespace tovrik_ui {

namespace {
// The column inside the sheet; the list view is made before it and placed in it.
QWidget *selectColumn(const CBottomSheetSelect::Config &config, SegmentScrollView *list, bool fills)
{
    QList<LayoutItem> items;
    if (config.searchInput)
        items << config.searchInput << gap(24);
    if (config.selectedItemsCard)
        items << config.selectedItemsCard << gap(24);
    items << grow(list, fills ? 1 : 0);
    if (config.confirmButton)
        items << gap(16) << config.confirmButton;
    // Takes the spare height of a short list, so the rows stay together at the top.
    if (!fills)
        items << stretch();
    QWidget *column = Column(items).widget();
    column->setSizePolicy(QSizePolicy::Preferred, fills ? QSizePolicy::Expanding : QSizePolicy::Preferred);
    return column;
}

} // namespace

struct CBottomSheetSelect::Parts {
    CBottomSheet::Config sheet;
    SegmentScrollView *listView = nullptr;
    LazyColumn *list = nullptr;

    // The base class needs its finished config before the members can be set, hence this separate
    // step.
    explicit Parts(const Config &config)
    {
        const QList<FlatSelectItem> entries = flattenItems(config.items);
        // Counts entries of the whole tree: 3 top entries with 5 children between them make 8 and
        // fill the sheet.
        const bool fills = entries.size() >= fillingEntryCount;
        if (!entries.isEmpty()) {
            list = entryTileList(entries, config.onTap);
            listView = new SegmentScrollView(list);
            listView->setObjectName(QStringLiteral("entryList"));
            listView->setSizePolicy(QSizePolicy::Preferred, fills ? QSizePolicy::Expanding : QSizePolicy::Fixed);
        }
        sheet = {config.header, selectColumn(config, listView, fills), config.bottomPadding};
    }
};

CBottomSheetSelect::CBottomSheetSelect(const Config &config, QWidget *parent) : CBottomSheetSelect(Parts(config), parent) {}

CBottomSheetSelect::CBottomSheetSelect(const Parts &parts, QWidget *parent)
    : CBottomSheet(parts.sheet, parent), m_listView(parts.listView), m_list(parts.list)
{
}

} // namespace tovrik_ui
