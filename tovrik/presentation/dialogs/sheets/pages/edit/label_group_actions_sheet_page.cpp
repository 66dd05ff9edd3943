/*
 * Lets a group of labels be moved, deleted or shown as items from one sheet page. The page's build
 * packs the constructor's values into a GroupPage and watches the stored labels with one query,
 * once for the body and once for the header's subtitle. When they are loaded, the buttons are made
 * with copies of them, and a tap leads to the parent choice or the delete dialog. Both end in
 * LabelGroupOperations, whose completion callback first takes pages off the sheet and then runs
 * `onFinished`. These steps can finish after widgets are gone, so views, windows and sheets are
 * held in QPointers.
 */
#include "tovrik/presentation/dialogs/sheets/pages/edit/label_group_actions_sheet_page.h"

#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/domain/repositories/label_hierarchy_repository.h"
#include "tovrik/domain/text/string_extension.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"
#include "tovrik/presentation/components/dialogs/delete_dialog.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_cancel_button.h"
#include "tovrik/presentation/dialogs/sheets/flow/label_group_operations.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/labels/label_selection_common.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/labels/labels_selection_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/sheet_frame.h"
#include "tovrik/presentation/dialogs/sheets/utils/label_items_filter.h"
#include "tovrik/presentation/dialogs/sheets/utils/sheet_subtitles.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/providers/items_filter_providers.h"
#include "tovrik_ui/components/buttons/c_colored_icon_button.h"
#include "tovrik_ui/components/buttons/c_colored_icon_button_with_description.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/feedback/progress_spinner.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/components/tiles/icon_square.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/utils/text_span_view.h"

#include "foundation/logging/log_error.h"
#include "foundation/on_settled.h"

#include <QPointer>

#include <algorithm>
#include <memory>
#include <utility>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// Matches just the given ids, without their descendants, in ascending name order. That order
// carries through to the subtitle and the delete dialog: labels chosen as "Shed", "Attic" are
// named as "Attic", "Shed".
LabelsFilter chosenLabelsQuery(const QStringList &ids)
{
    return LabelsFilter{.ids = ids, .sortBy = LabelSortField::name, .descending = false, .includeDescendants = false};
}

QStringList namesOf(const QList<Label> &labels)
{
    QStringList names;
    for (const Label &label : labels)
        names.append(label.name);
    return names;
}

// What the button callbacks need from the page, copied so that they don't depend on the page
// object. The scheme is the exception: it is a borrowed pointer and must outlive the buttons and
// the parent choice.
struct GroupPage {
    QStringList labelIds;
    LabelType labelType;
    std::function<void()> onClose;
    std::function<void()> onFinished;
    const CustomColorScheme *scheme;
};

// Pushes the parent choice; the chosen parent receives the labels.
void openMove(QWidget *view, const GroupPage &page, const QList<Label> &labels)
{
    foundation::ProviderContainer &container = ProviderScope::of(view);
    const LoggingServicePtr logging = container.read(loggingServiceProvider);
    logging->info(QStringLiteral("Opening parent selection for %1 labels").arg(labels.size()));
    const auto hierarchy = container.read(labelHierarchyRepositoryProvider);
    // Descendants are read label by label, so three labels give three futures and one failed read
    // can be told apart from the others.
    QList<QFuture<QStringList>> reads;
    for (const Label &label : labels)
        reads.append(hierarchy->getDescendantIds({label.id}));
    // The reads take time and the view may be destroyed meanwhile; the QPointer then turns null
    // instead of dangling.
    const QPointer<QWidget> guard(view);
    foundation::onSettled(QtFuture::whenAll(reads.begin(), reads.end()), view, [guard, page, labels, logging](const QList<QFuture<QStringList>> &done) {
        // The labels themselves always, whatever the stored pairs say.
        QSet<QString> excluded;
        // A label can't become its own parent, nor move below one of its descendants, as that
        // would close a loop in the hierarchy. The set also absorbs overlaps: for A with
        // descendants B and C, and B chosen too with descendant C, it ends up as A, B and C,
        // logged as 3 excluded for 2 selected.
        for (const Label &label : labels)
            excluded.insert(label.id);
        for (const QFuture<QStringList> &read : done) {
            // result() rethrows the exception of a failed read. Catching it inside the loop loses
            // only that label's descendants from the exclusion; the remaining reads still count
            // and the parent choice still opens.
            try {
                for (const QString &id : read.result())
                    excluded.insert(id);
            } catch (...) {
                logging->handle(foundation::LogError(std::current_exception()), {}, QStringLiteral("Failed to read label descendants"));
            }
        }
        logging->info(QStringLiteral("Excluding %1 labels from parent selection (%2 selected + descendants)")
                          .arg(excluded.size())
                          .arg(labels.size()));
        // With no sheet found there is nothing to push the parent choice onto, so the move ends
        // here without running `onFinished`.
        PagedModalSheet *sheet = PagedModalSheet::of(guard);
        if (!sheet)
            return;
        const QPointer<QWidget> window = guard->window();
        LabelSelectionConfig config = LabelSelectionCommon::parentChoice(guard, page.labelType, excluded);
        // Gives the parent choice its own selection state, apart from that of other label
        // selections.
        config.sheetId = QString::fromLatin1(LabelGroupActionsSheetPage::parentSelectionSheetId);
        config.colorScheme = page.scheme;
        config.onClose = page.onClose;
        // The move finishes asynchronously, and the sheet may have been closed by then, so the
        // callback checks this pointer before touching it.
        const QPointer<PagedModalSheet> sheetGuard(sheet);
        // Kept as a plain pointer for use when the parent is confirmed, so the container has to
        // outlive the pushed page.
        foundation::ProviderContainer *container = &ProviderScope::of(guard);
        // The page leaves after the move whatever its outcome: one move, however the taps come.
        auto moved = std::make_shared<bool>(false);
        config.onConfirm = [labels, page, window, sheetGuard, container, moved](const SelectedIds &chosen) {
            // std::exchange returns the old flag while setting it: the first confirmation sees
            // false and goes on, a second sees true and stops. The flag is shared because a
            // std::function may be copied, and the copies must agree on whether the move has
            // begun.
            if (std::exchange(*moved, true))
                return;
            // The batch count is ignored, so a partly failed move leaves the parent choice just as
            // a complete one does. Pages are removed by this page's id, which works however many
            // lie above it, and `onFinished` runs even when the sheet is already gone.
            LabelGroupOperations::moveLabels(*container, labels, LabelSelectionCommon::chosenParent(chosen), window, [sheetGuard, page](BatchCount) {
                if (sheetGuard)
                    sheetGuard->removeAbove(QString::fromLatin1(LabelGroupActionsSheetPage::pageId));
                if (page.onFinished)
                    page.onFinished();
            });
        };
        // The builder borrows the local `config`, so it relies on being run before this call
        // returns. Passing true gives the pushed page a back button, since this page lies beneath
        // it.
        SheetFrame::push(guard, [&config](const SheetOpening &opening) { return LabelsSelectionSheetPage(config, true).build(opening.container); });
    });
}

void openDeleteAll(QWidget *view, const GroupPage &page, const QList<Label> &labels)
{
    // The summary outlives the dialog: it shows over the window the sheet stands in.
    const QPointer<QWidget> window = view->window();
    // Looked up before the dialog opens and guarded, because the sheet may close while the dialog
    // is up or the deletion runs.
    const QPointer<PagedModalSheet> sheet = PagedModalSheet::of(view);
    foundation::ProviderContainer *container = &ProviderScope::of(view);
    // Nothing is deleted until the dialog runs this callback. It holds the labels as they were
    // when the button was made, so a change in the store while the dialog is open doesn't alter
    // what is deleted.
    DeleteDialog::show(view, localised(&Translations::delete_), StringListExtension::joinWithMore(namesOf(labels)),
                       [container, labels, window, sheet, page] {
                           LabelGroupOperations::deleteLabels(*container, labels, window, [sheet, page](BatchCount) {
                               // The page is left only once the deletion has reported back,
                               // whatever its count. `onFinished` follows even if there is no
                               // longer a sheet to pop.
                               if (sheet)
                                   sheet->popPage();
                               if (page.onFinished)
                                   page.onFinished();
                           });
                       });
}

// Called again whenever the watched labels change, so fresh buttons capture the fresh list. Move
// and delete use that list; the items tile uses the ids the page was opened with.
QWidget *actions(const GroupPage &page, const QList<Label> &labels)
{
    auto *moveSquare = new CColoredIconButton(CColoredButtonType::big, page.scheme->accent, screen_icons::treeStructure);
    moveSquare->setBackgroundFromScheme([](const CustomColorScheme &s) { return s.accent; });
    auto *move = new CColoredIconButtonWithDescription(moveSquare, localised(&Translations::moveLabels), {});
    move->setObjectName(QStringLiteral("moveLabels"));
    // The button passes itself as the view, from which the scope, the sheet and the window are
    // found at tap time.
    move->setOnTap([move, page, labels] { openMove(move, page, labels); });
    auto *removeSquare = new CColoredIconButton(CColoredButtonType::big, page.scheme->red, screen_icons::trash);
    removeSquare->setBackgroundFromScheme(&CustomColorScheme::red);
    auto *remove = new CColoredIconButtonWithDescription(removeSquare, localised(&Translations::delete_), {});
    remove->setObjectName(QStringLiteral("deleteLabels"));
    remove->setOnTap([remove, page, labels] { openDeleteAll(remove, page, labels); });
    // Created without a tap handler because the handler captures the tile itself, which exists
    // only after this line.
    auto *items = new COptionTile(localised(&Translations::items), {.trailing = new IconGlyph(CIcons::caretRight, 20, [](const CustomColorScheme &s) { return s.textTertiary; }), .onTap = {}});
    items->setObjectName(QStringLiteral("showItems"));
    items->setOnTap([items, page] {
        // The filter is set before closing, while the tile is still in the tree and can lead to
        // its provider scope. Closing first could destroy the tile this handler belongs to.
        ProviderScope::of(items).notifier(itemsFilterProvider).setState(itemsFilterForLabels(page.labelType, page.labelIds));
        if (page.onClose)
            page.onClose();
    });
    return Column{Row{move, remove, stretch()}.spacing(16), new CSurface(CSurfaceType::elevated, items)}.spacing(24).widget();
}

} // namespace

LabelGroupActionsSheetPage::LabelGroupActionsSheetPage(const CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                                                       QStringList labelIds, LabelType labelType, std::function<void()> onFinished)
    : SheetPageI(colorScheme, canBack, std::move(onClose)), m_labelIds(std::move(labelIds)), m_labelType(labelType),
      m_onFinished(std::move(onFinished))
{
}

PagedSheetPage LabelGroupActionsSheetPage::build(foundation::ProviderContainer &) const
{
    const GroupPage page{m_labelIds, m_labelType, onClose(), m_onFinished, &colorScheme()};
    // The body and the header both watch this same query, so the names in the subtitle match the
    // labels the buttons act on.
    const auto query = std::optional<LabelsFilter>(chosenLabelsQuery(m_labelIds));
    EasySliverSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    options.navBarHeight = navBarHeight;
    // The close callback is copied into the builder, which may run after this page object is gone;
    // capturing `this` would tie it to the page's lifetime.
    options.stickyActionBarBuilder = [close = onClose()](ViewRef &) -> QWidget * {
        auto *cancel = new SheetCancelButton(localised(&Translations::cancel), close);
        cancel->setObjectName(QStringLiteral("cancelGroupActions"));
        return cancel;
    };
    return EasySliverSheetPage(
        [page, query](ViewRef &ref) -> QList<QWidget *> {
            const foundation::AsyncValue<QList<Label>> labels = ref.watch(watchLabelsCallProvider(query));
            // Tested before the value, so a failure shows the message and no buttons, even if
            // labels from an earlier load were still held.
            if (labels.hasError()) {
                ref.read(loggingServiceProvider)->handle(labels.failure().error, labels.failure().stackTrace, QStringLiteral("Failed to load labels"));
                return {TextSpanView::plain(localised(&Translations::errorLoadingData),
                                            [](const CustomColorScheme &s) { return s.textStyles.regular14Tertiary(); })};
            }
            // Neither an error nor a value means the first load is still running.
            if (!labels.hasValue())
                return {new ProgressSpinner(24)};
            return {actions(page, *labels.valueOrNull())};
        },
        [header = header(), query](ViewRef &ref) {
            const foundation::AsyncValue<QList<Label>> labels = ref.watch(watchLabelsCallProvider(query));
            // While loading, or after a failure that left no labels, this falls back to an empty
            // list, so the header can be built at once and gains its names when the labels arrive.
            const QStringList names = namesOf(labels.valueOrNull().value_or(QList<Label>()));
            return header.build(localised(&Translations::groupActions), {},
                                buildNamesListSubtitle(
                                    localised(&Translations::actionsForNamesAtOnce),
                                    [](int more) { return localised([more](const Translations &t) { return t.andNMoreItems(more); }); },
                                    localised(&Translations::andConnector), names));
        },
        options);
}

} // namespace tovrik
