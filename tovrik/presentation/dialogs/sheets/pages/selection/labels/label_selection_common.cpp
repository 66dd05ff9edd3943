/*
 * Supplies the parts the label selection pages share: watched rows, the filtered selection, the
 * count chip, the choose bar, the page pushes, and the config and result of a parent choice. The
 * chosen ids live in the selection provider keyed by `config.sheetId`; builds watch it through a
 * ViewRef and callbacks write to it through its notifier. Labels enter through one watched call,
 * which feeds both the tree and the check of the selection. So a tap, a saved new label or a
 * changed label list reaches rows, chip and button by the same route.
 */
#include "tovrik/presentation/dialogs/sheets/pages/selection/labels/label_selection_common.h"

#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/labels/labels_selection_search_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/labels/labels_selection_selected_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/sheet_frame.h"
#include "tovrik/presentation/dialogs/sheets/utils/label_selection_rows.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_selection_choose_sab.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/labels/label_selection_texts.h"
#include "tovrik/presentation/dialogs/sheets/utils/selection_item_to_bottom_sheet_item.h"
#include "tovrik/presentation/dialogs/sheets/utils/sheet_subtitles.h"
#include "tovrik/presentation/providers/existing_labels.h"
#include "tovrik/presentation/providers/selection_sheet_state.h"
#include "tovrik_ui/utils/text_span_view.h"
#include "tovrik/i18n/app_locale.h"
#include "tovrik/presentation/extensions/item_with_labels_extensions.h"
#include "tovrik_ui/components/extra/c_chip.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/screen/consumer_view.h"

#include <QLayout>
#include <QPointer>

#include <memory>

namespace tovrik::LabelSelectionCommon {

using namespace tovrik_ui;

LabelsFilter labelsQuery(LabelType type)
{
    return LabelsFilter{.type = type, .sortBy = LabelSortField::name, .descending = false, .includeDescendants = false};
}

namespace {

// Both watchTree and watchSelection come through here with the same filter, so the rows and the
// selection are judged against the same list of labels.
foundation::AsyncValue<QList<Label>> watchLabels(ViewRef &ref, const LabelSelectionConfig &config)
{
    return ref.watch(watchLabelsCallProvider(std::optional<LabelsFilter>(labelsQuery(config.labelType))));
}

} // namespace

WatchedTree watchTree(ViewRef &ref, const LabelSelectionConfig &config)
{
    const foundation::AsyncValue<QList<Label>> labels = watchLabels(ref, config);
    // The error is tested first, so it wins over any value still held. The default tree has
    // `loading` false, and the pages show an empty list instead of waiting for good.
    if (labels.hasError())
        return {};
    if (!labels.hasValue())
        return {.loading = true, .rows = {}};
    return {.loading = false, .rows = LabelSelectionRows::tree(*labels.valueOrNull(), config.hiddenIds)};
}

QList<CBottomSheetSelectItem> entries(const QList<SelectionSheetItem> &rows, const SelectedIds &selectedIds)
{
    QList<CBottomSheetSelectItem> out;
    out.reserve(rows.size());
    for (const SelectionSheetItem &row : rows)
        out.append(toBottomSheetItem(row, selectedIds));
    return out;
}

SelectedIds watchSelection(ViewRef &ref, const LabelSelectionConfig &config)
{
    const SelectedIds selected = ref.watch(selectionSheetStateProvider(config.sheetId));
    // Until the labels are known there is nothing to check against, so the selection passes
    // unfiltered; otherwise the initial ids would seem unchosen while the list loads.
    std::optional<QSet<QString>> existing = existingLabelIds(watchLabels(ref, config));
    if (!existing)
        return selected;
    // The leading row is no label, so its id has to be added or a choice of it would be dropped.
    // With labels a and c, a selection of a and b comes out as a alone. Only the returned set is
    // narrowed; nothing is written to the provider.
    if (config.leadingItem)
        existing->insert(config.leadingItem->id);
    return selected.onlyIn(*existing);
}

QWidget *subtitle(const LabelSelectionConfig &config)
{
    return buildContextualSubtitle(
        localised(&Translations::andConnector), config, LabelSelectionTexts::subtitlePrefix(config),
        [](int more) { return localised([more](const Translations &t) { return t.andNMoreItems(more); }); },
        localised(&Translations::selectForNewItem));
}

QWidget *countChip(ViewRef &ref, const LabelSelectionConfig &config)
{
    // The chip follows the selection through a binding of its own, which builds in the same pass
    // as the choose button (both watch the same values) and replaces or removes the chip at once:
    // the count and the button never disagree, not even for one turn of the event loop. The
    // binding lives beside the header's build, where the providers are found, and goes with the
    // slot.
    auto *slot = new QWidget;
    slot->setObjectName(QStringLiteral("selectedCountSlot"));
    Row{}.attachTo(slot);
    // The chip must be remembered from one run of the binding to the next, hence the shared
    // holder. The QPointer in it turns null when the chip is deleted, be it here or along with the
    // slot.
    auto chip = std::make_shared<QPointer<CChip>>();
    ConsumerView *binding = ConsumerView::bind(ref.view(), [slot = QPointer<QWidget>(slot), chip, config](ViewRef &bound) {
        const qsizetype count = watchSelection(bound, config).size();
        if (!slot)
            return;
        // Each run starts without a chip. Deleting through a null pointer does nothing, and
        // afterwards the holder is null, so with a count of 0 the last check below finds no chip
        // to show.
        delete chip->data();
        if (count > 0) {
            auto *shown = new CChip(CChipType::big, QString::number(count), {}, std::nullopt, {});
            shown->setObjectName(QStringLiteral("selectedCountChip"));
            shown->setOnTap([shown, config] { pushSelectedPage(shown, config); });
            slot->layout()->addWidget(shown);
            *chip = shown;
        }
        // Not yet in the header (the first build), showing the slot would make it a window.
        if (slot->parentWidget())
            slot->setVisible(count > 0);
        else if (count == 0)
            slot->hide();
        // Qt leaves a child added to an already visible parent hidden until it is shown. In the
        // first build the slot is not visible yet, and the chip appears together with it.
        if (*chip && slot->isVisible())
            (*chip)->show();
    });
    // The deletion is deferred, so the binding can outlive the slot for a moment; the null check
    // on `slot` inside it covers a run in that gap.
    QObject::connect(slot, &QObject::destroyed, binding, &QObject::deleteLater);
    binding->content();
    return slot;
}

QWidget *chooseBar(const LabelSelectionConfig &config)
{
    return new SheetSelectionChooseSab(config.sheetId, config.onConfirm, [config](ViewRef &ref) { return watchSelection(ref, config); });
}

void pushSearchPage(QWidget *sheetView, const LabelSelectionConfig &config)
{
    // The page takes its own copy of the config, but the builder only borrows the caller's, so it
    // must not be kept beyond the life of that argument.
    SheetFrame::push(sheetView, [&config](const SheetOpening &opening) { return LabelsSelectionSearchSheetPage(config).build(opening.container); });
}

void pushSelectedPage(QWidget *sheetView, const LabelSelectionConfig &config)
{
    SheetFrame::push(sheetView, [&config](const SheetOpening &opening) { return LabelsSelectionSelectedSheetPage(config).build(opening.container); });
}

LoggingServicePtr logging(foundation::ProviderContainer &container)
{
    return container.read(loggingServiceProvider);
}

} // namespace tovrik::LabelSelectionCommon

namespace tovrik::LabelSelectionCommon {

SelectionSheetItem noParentRow(const QWidget *view, LabelType type)
{
    const tovrik_ui::AppTheme *theme = tovrik_ui::AppTheme::find(view);
    const Translations *texts = theme->texts().as<Translations>();
    // When the theme's texts are not a Translations table, English ones are built. The pointer
    // keeps them alive until the row has been made from them.
    const TranslationsPtr fallback = texts ? nullptr : AppLocale(AppLocale::en).buildSync();
    return SelectionSheetItemExtensions::emptySuperiorLabel(texts ? *texts : *fallback, type, theme->scheme());
}

// The result is not ready for a page yet: without a colour scheme from the host, the
// LabelSelectionI constructor throws.
LabelSelectionConfig parentChoice(const QWidget *view, LabelType type, QSet<QString> hidden)
{
    LabelSelectionConfig config;
    config.labelType = type;
    config.multiSelect = false;
    config.showCreateNew = false;
    config.leadingItem = noParentRow(view, type);
    config.hiddenIds = std::move(hidden);
    return config;
}

// The "no parent" row has the empty id, so both {} and {""} give no parent, while {"a7"} gives
// "a7". The first id is taken, so the answer is definite only for a choice of one.
std::optional<QString> chosenParent(const SelectedIds &chosen)
{
    if (chosen.isEmpty() || chosen.contains(QString()))
        return std::nullopt;
    return chosen.values().first();
}

} // namespace tovrik::LabelSelectionCommon

#include "tovrik/presentation/dialogs/sheets/pages/create/label_create_edit_sheet_page.h"
#include "tovrik/presentation/providers/label_draft_providers.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/screen/provider_scope.h"

#include <QPointer>

namespace tovrik::LabelSelectionCommon {

void openCreateNew(QWidget *sheetView, const LabelSelectionConfig &config)
{
    SheetFrame::push(sheetView, [&config](const SheetOpening &opening) {
        logging(opening.container)->info(QStringLiteral("Opening label creation from selection sheet"));
        // The draft is reset before the page is built, so that the page does not start from what
        // an earlier creation left.
        opening.container.notifier(labelDraftProvider).reset();
        // The save settles later: the choice goes to the sheet's container only while the sheet
        // is there (a sign-out's restart takes both).
        const QPointer<PagedModalSheet> sheet = PagedModalSheet::of(opening.sheet);
        // Unlike the builder around it, this callback runs after the push has returned, so it
        // holds a copy of the config.
        const auto onSaved = [sheet, config](const QString &id) {
            if (!sheet)
                return;
            foundation::ProviderContainer &container = ProviderScope::of(sheet);
            container.notifier(selectionSheetStateProvider(config.sheetId)).toggle(id, config.multiSelect);
            logging(container)->info(QStringLiteral("Created label %1 from selection sheet").arg(id));
        };
        // Needs a colour scheme in the config; one taken from a LabelSelectionI page has it.
        return LabelCreateEditSheetPage(*config.colorScheme, true, config.onClose, onSaved, config.labelType).build(opening.container);
    });
}

} // namespace tovrik::LabelSelectionCommon
