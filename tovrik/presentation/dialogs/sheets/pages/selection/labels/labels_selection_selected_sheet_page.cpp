/*
 * Builds the page of chosen labels, whose list is drawn from the watched tree and the watched
 * selection. Its taps and its clear button change nothing on screen themselves: they write to the
 * sheet's selection provider, and the watch rebuilds the list without the rows taken out. The same
 * state feeds the choose bar and the other pages, so a removal here counts there at once.
 */
#include "tovrik/presentation/dialogs/sheets/pages/selection/labels/labels_selection_selected_sheet_page.h"

#include "tovrik/presentation/dialogs/sheets/pages/selection/labels/label_selection_common.h"
#include "tovrik/presentation/providers/selection_sheet_state.h"
#include "tovrik/presentation/dialogs/sheets/utils/label_selection_rows.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/buttons/c_text_button.h"
#include "tovrik_ui/components/select/c_sliver_bottom_sheet_select.h"
#include "tovrik_ui/modal_sheet_pages/sliver_modal_sheet_page.h"
#include "tovrik_ui/screen/provider_scope.h"

namespace tovrik {

using namespace tovrik_ui;

PagedSheetPage LabelsSelectionSelectedSheetPage::build(foundation::ProviderContainer &) const
{
    const LabelSelectionConfig cfg = config();
    SliverModalSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    options.stickyActionBarBuilder = [cfg](ViewRef &) { return LabelSelectionCommon::chooseBar(cfg); };
    return SliverModalSheetPage(
        std::nullopt,
        [cfg](ViewRef &ref) {
            const LabelSelectionCommon::WatchedTree tree = LabelSelectionCommon::watchTree(ref, cfg);
            const SelectedIds selected = LabelSelectionCommon::watchSelection(ref, cfg);
            QWidget *view = ref.view();
            // The selection is used twice: first to pick the rows out of the tree, then to mark
            // them. As a listed row is a chosen one, a tap calls remove and needs no toggle.
            auto *list = new CSliverBottomSheetSelect({
                .items = LabelSelectionCommon::entries(LabelSelectionRows::selected(tree.rows, selected), selected),
                .onTap =
                    [view, sheetId = cfg.sheetId](const CBottomSheetSelectItem &entry) {
                        ProviderScope::of(view).notifier(selectionSheetStateProvider(sheetId)).remove(entry.id);
                    },
                .bottomPadding = 64,
                .isLoading = tree.loading,
            });
            list->setObjectName(QStringLiteral("labelsSelectedList"));
            return QList<QWidget *>{list};
        },
        [cfg, header = header()](ViewRef &ref) {
            QWidget *view = ref.view();
            // The button acts on the stored selection, looked up at the press, and not on the rows
            // now listed.
            auto *clear = new CTextButton(localised(&Translations::clearAll), [view, sheetId = cfg.sheetId] {
                ProviderScope::of(view).notifier(selectionSheetStateProvider(sheetId)).clear();
            });
            clear->setObjectName(QStringLiteral("unselectAll"));
            return header.build(localised(&Translations::selected), {clear});
        },
        options);
}

} // namespace tovrik
