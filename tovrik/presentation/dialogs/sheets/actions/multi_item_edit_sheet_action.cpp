/*
 * Offers the multi-item selection page in two ways: as the first page of a new sheet, or pushed
 * onto a sheet that is already open. Both go through selectionPage(), whose confirm handler passes
 * the chosen ids on to the group editing flow in the same sheet.
 */
#include "tovrik/presentation/dialogs/sheets/actions/multi_item_edit_sheet_action.h"

#include "tovrik/presentation/dialogs/sheets/flow/items_edit_sheet_flow.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/items_selection_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/sheet_frame.h"

namespace tovrik {

using namespace tovrik_ui;

namespace {

ItemsSelectionSheetPage selectionPage(PagedModalSheet *modal, const std::function<void()> &close, const CustomColorScheme &colorScheme,
                                      bool canBack)
{
    // The confirm handler runs later, so it tracks the sheet weakly and does nothing once the
    // sheet has gone. The scheme is kept by address and must outlive the handler.
    const QPointer<PagedModalSheet> sheet = modal;
    const CustomColorScheme *scheme = &colorScheme;
    const ItemSelectionConfig config{.colorScheme = scheme,
                                     .onConfirm =
                                         [sheet, close, scheme](const QStringList &ids) {
                                             if (sheet)
                                                 ItemEditingFlows::openGroup(sheet, ids, close, *scheme,
                                                                             QString::fromLatin1(ItemsSelectionSheetPage::pageId));
                                         },
                                     .onClose = close,
                                     .multiSelect = true};
    return ItemsSelectionSheetPage(config, canBack, close, ItemsFilter(), {});
}

} // namespace

PagedSheetPage MultiItemEditSheetAction::firstPage(const SheetOpening &opening) const
{
    // As the first page it has nothing to go back to, so canBack is false; push() passes true.
    return selectionPage(PagedModalSheet::of(opening.sheet), opening.close, opening.colorScheme, false).build(opening.container);
}

void MultiItemEditSheetAction::push(QWidget *sheetView, const std::function<void()> &close)
{
    SheetFrame::push(sheetView, [&close](const SheetOpening &opening) {
        // Uses the caller's close callback instead of the one in the opening.
        return selectionPage(PagedModalSheet::of(opening.sheet), close, opening.colorScheme, true).build(opening.container);
    });
}

} // namespace tovrik
