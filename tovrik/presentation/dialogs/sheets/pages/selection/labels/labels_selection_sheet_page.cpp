/*
 * Builds the first page of a labels selection: the label tree with its title, count chip and menu.
 * The content build schedules the initial ids to be written into the sheet's selection, then
 * watches that selection and the labels, so the write brings about the marked rows. Taps go
 * through toggle to the same provider, and the choose bar hands the result to the host. The menu
 * leads on to the search page and, where the config allows it, to creating a label.
 */
#include "tovrik/presentation/dialogs/sheets/pages/selection/labels/labels_selection_sheet_page.h"

#include "tovrik/infrastructure/logging/logging_service.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_more_button.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/labels/label_selection_common.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/labels/label_selection_texts.h"
#include "tovrik/presentation/dialogs/sheets/utils/initial_write.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/providers/selection_sheet_state.h"
#include "tovrik_ui/components/context_menu/c_context_menu.h"
#include "tovrik_ui/components/select/c_sliver_bottom_sheet_select.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/modal_sheet_pages/sliver_modal_sheet_page.h"
#include "tovrik_ui/screen/provider_scope.h"

#include "foundation/enum_names.h"


namespace tovrik {

using namespace tovrik_ui;
using foundation::enumName;

namespace {


QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Writes the config's initial ids into the selection and logs the opening.
void startSelection(foundation::ProviderContainer &container, const LabelSelectionConfig &config)
{
    container.notifier(selectionSheetStateProvider(config.sheetId)).selectAll(config.initialIds);
    LabelSelectionCommon::logging(container)->info(QStringLiteral("Opened labels selection sheet (type: %1, initial: %2)")
                                                       .arg(enumName(config.labelType))
                                                       .arg(config.initialIds.size()));
}

void toggle(QWidget *view, const LabelSelectionConfig &config, const QString &id)
{
    foundation::ProviderContainer &container = ProviderScope::of(view);
    auto &selection = container.notifier(selectionSheetStateProvider(config.sheetId));
    // Read before the toggle, as the log entry tells the state the tap found.
    const bool wasSelected = selection.state().contains(id);
    selection.toggle(id, config.multiSelect);
    // The three values are filled in by a single `arg` call, so a percent sign within an id is not
    // taken for a later placeholder.
    LabelSelectionCommon::logging(container)->info(
        QStringLiteral("Toggled label %1 (wasSelected: %2, multiSelect: %3)").arg(id, boolText(wasSelected), boolText(config.multiSelect)));
}

QWidget *moreMenu(const LabelSelectionConfig &config)
{
    // The button serves both as the menu's anchor and as the widget from which the actions find
    // the container and the sheet, so they capture it.
    auto *button = new SheetMoreButton;
    QList<CContextMenuItem> items{{localised(&Translations::search),
                                   [button, config] {
                                       LabelSelectionCommon::logging(ProviderScope::of(button))
                                           ->info(QStringLiteral("Opening label search sheet for ") + enumName(config.labelType));
                                       LabelSelectionCommon::pushSearchPage(button, config);
                                   },
                                   screen_icons::magnifyingGlass}};
    // A parent choice turns this off, which leaves the menu with the search alone.
    if (config.showCreateNew)
        items.append({localised(&Translations::createNew), [button, config] { LabelSelectionCommon::openCreateNew(button, config); },
                      CIcons::plus});
    auto *menu = new CContextMenu(items, button);
    menu->setObjectName(QStringLiteral("labelsSelectionMenu"));
    return menu;
}

} // namespace

PagedSheetPage LabelsSelectionSheetPage::build(foundation::ProviderContainer &) const
{
    const LabelSelectionConfig cfg = config();
    // Made once per page and captured by the content builder, so that rebuilds use this write and
    // do not create new ones. It must not take effect again later: the initial ids would be
    // selected anew, bringing back any the user had taken off.
    const InitialWrite start([cfg](foundation::ProviderContainer &container) { startSelection(container, cfg); });

    SliverModalSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    // The height depends on the item names: 72 without any, 96 with up to three, 112 from four on.
    options.navBarHeight = LabelSelectionTexts::navBarHeight(cfg);
    options.stickyActionBarBuilder = [cfg](ViewRef &) { return LabelSelectionCommon::chooseBar(cfg); };

    return SliverModalSheetPage(
        std::nullopt,
        [cfg, start](ViewRef &ref) {
            QWidget *view = ref.view();
            start.schedule(ref);
            const LabelSelectionCommon::WatchedTree tree = LabelSelectionCommon::watchTree(ref, cfg);
            const SelectedIds selected = LabelSelectionCommon::watchSelection(ref, cfg);
            // Copied because `tree` is const. The leading row goes in after the tree is built, so
            // `hiddenIds` has no effect on it.
            QList<SelectionSheetItem> rows = tree.rows;
            if (cfg.leadingItem)
                rows.prepend(*cfg.leadingItem);
            // A tap here only toggles, even in single-select mode; unlike on the search page,
            // confirming is left to the choose bar. The empty text is given on this page alone.
            auto *list = new CSliverBottomSheetSelect({
                .items = LabelSelectionCommon::entries(rows, selected),
                .onTap = [view, cfg](const CBottomSheetSelectItem &entry) { toggle(view, cfg, entry.id); },
                .bottomPadding = 64,
                .isLoading = tree.loading,
                .emptyText = LabelSelectionTexts::emptyText(cfg.labelType),
            });
            list->setObjectName(QStringLiteral("labelsSelectionList"));
            return QList<QWidget *>{list};
        },
        [cfg, header = header()](ViewRef &ref) {
            // The builder passes its own `ref` on, as the chip's binding is made from the header's
            // view.
            QList<QWidget *> controls{LabelSelectionCommon::countChip(ref, cfg)};
            controls.append(moreMenu(cfg));
            return header.build(LabelSelectionTexts::title(cfg), controls, LabelSelectionCommon::subtitle(cfg));
        },
        options);
}

} // namespace tovrik
