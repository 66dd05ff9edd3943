/*
 * Builds the search page, in which the typed text and the chosen ids both travel through providers
 * keyed by the sheet's id. The field writes the query, the results view watches it together with
 * the labels and the selection, and any change of these rebuilds the list. Taps write to the same
 * selection that the chip and the choose bar watch, so the choice carries over to the other pages.
 * Leaving by the back button pops the page and then clears the query.
 */
#include "tovrik/presentation/dialogs/sheets/pages/selection/labels/labels_selection_search_sheet_page.h"

#include "tovrik/presentation/dialogs/sheets/pages/selection/labels/label_selection_common.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/labels/label_selection_texts.h"
#include "tovrik/presentation/dialogs/sheets/utils/label_selection_rows.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/providers/selection_sheet_search_query.h"
#include "tovrik/presentation/providers/selection_sheet_state.h"
#include "tovrik_ui/components/inputs/c_text_controller.h"
#include "tovrik_ui/components/inputs/c_text_input.h"
#include "tovrik_ui/components/select/c_sliver_bottom_sheet_select.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/modal_sheet/scroll_segments.h"
#include "tovrik_ui/modal_sheet_pages/sliver_modal_sheet_page.h"
#include "tovrik_ui/screen/provider_scope.h"

#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

namespace {


QWidget *searchField(const LabelSelectionConfig &config)
{
    auto *controller = new CTextController;
    auto *input = new CTextInput({.hint = LabelSelectionTexts::searchHint(config.labelType),
                                  .prefixIcon = screen_icons::magnifyingGlass,
                                  .controller = controller,
                                  .autofocus = true});
    input->setObjectName(QStringLiteral("labelsSearchField"));
    // The controller is created without a parent; this ties its life to the field that uses it.
    controller->setParent(input);
    // Connected while the field lives: the query follows every change of the text.
    QObject::connect(controller, &CTextController::textChanged, input, [input, sheetId = config.sheetId](const QString &text) {
        ProviderScope::of(input).notifier(selectionSheetSearchQueryProvider(sheetId)).update(text);
    });
    return new SegmentGroup({input}, QMargins(16, 16, 16, 8));
}

QWidget *results(const LabelSelectionConfig &config)
{
    auto *view = new ConsumerView([config](ViewRef &ref) -> QWidget * {
        const QString query = ref.watch(selectionSheetSearchQueryProvider(config.sheetId));
        const LabelSelectionCommon::WatchedTree tree = LabelSelectionCommon::watchTree(ref, config);
        const SelectedIds selected = LabelSelectionCommon::watchSelection(ref, config);
        // A copy, since `tree` is const and the leading row may have to be put in front.
        QList<SelectionSheetItem> rows = tree.rows;
        // Added before the search, so the leading row goes through the query like the labels do.
        if (config.leadingItem)
            rows.prepend(*config.leadingItem);
        QWidget *self = ref.view();
        // In single-select mode a tap also confirms. The tapped id itself is handed over, not the
        // state after the toggle, so it is confirmed whatever the toggle made of it.
        auto *list = new CSliverBottomSheetSelect({
            .items = LabelSelectionCommon::entries(LabelSelectionRows::search(rows, query), selected),
            .onTap =
                [self, config](const CBottomSheetSelectItem &entry) {
                    ProviderScope::of(self).notifier(selectionSheetStateProvider(config.sheetId)).toggle(entry.id, config.multiSelect);
                    if (!config.multiSelect && config.onConfirm)
                        config.onConfirm(SelectedIds{entry.id});
                },
            .bottomPadding = 64,
            .isLoading = tree.loading,
        });
        list->setObjectName(QStringLiteral("labelsSearchList"));
        return list;
    });
    return view;
}

} // namespace

PagedSheetPage LabelsSelectionSearchSheetPage::build(foundation::ProviderContainer &) const
{
    const LabelSelectionConfig cfg = config();
    SliverModalSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    options.extraBottomSpacing = 0;
    options.stickyActionBarBuilder = [cfg](ViewRef &) { return LabelSelectionCommon::chooseBar(cfg); };
    return SliverModalSheetPage(
        std::nullopt, [cfg](ViewRef &) { return QList<QWidget *>{searchField(cfg), results(cfg)}; },
        [cfg, header = header()](ViewRef &ref) {
            // The captured header is const inside this lambda, so the back action is set on a
            // copy.
            SheetHeader withBack = header;
            withBack.onBack = [view = QPointer<QWidget>(ref.view()), sheetId = cfg.sheetId] {
                if (!view)
                    return;
                // The container is fetched while the view is still there. Popping the page may
                // take the view with it, so the query is cleared afterwards through this reference
                // and not through the view.
                foundation::ProviderContainer &container = ProviderScope::of(view);
                if (PagedModalSheet *sheet = PagedModalSheet::of(view))
                    sheet->popPage();
                container.notifier(selectionSheetSearchQueryProvider(sheetId)).clear();
            };
            // The chip's binding starts from this header's `ref`, so it has to be made inside this
            // builder.
            QList<QWidget *> controls{LabelSelectionCommon::countChip(ref, cfg)};
            return withBack.build(localised(&Translations::search), controls);
        },
        options);
}

} // namespace tovrik
