/*
 * Builds the sheet page that holds the item creation form, along with the pages that the form
 * pushes above itself for labels, organization and the item to copy. build() supplies the scroll
 * controller and two callbacks, one for the body and one for the header with its menu. The pushed
 * pages report through callbacks or a future, and backToForm() then removes what lies above the
 * form. The draft, the item filter and the scroll offset live in providers, so they do not depend
 * on this page object. Callbacks hold the view through a QPointer, since it may be deleted before
 * they run.
 */
#include "tovrik/presentation/pages/create_items/create_items_full_sheet_page.h"

#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service.h"
#include "tovrik/presentation/components/create_items/create_items_page_body_sliver.h"
#include "tovrik/presentation/dialogs/sheets/pages/edit/item_value_pages.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/items_selection_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/sheet_frame.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/create_items/create_items_menu.h"
#include "tovrik/presentation/pages/organization/select_organization_sheet_page.h"
#include "tovrik/presentation/providers/create_items_scroll_offset.h"
#include "tovrik/presentation/providers/item_creation_state_notifier.h"
#include "tovrik_ui/animation/animation_clock.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/modal_sheet/scroll_controller.h"
#include "tovrik_ui/modal_sheet_pages/sliver_modal_sheet_page.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/theme/app_theme.h"

#include "foundation/on_settled.h"

#include <QPointer>
#include <QPromise>

#include <cmath>

namespace tovrik {

using namespace tovrik_ui;

namespace {

using Container = foundation::ProviderContainer;

// What the page's callbacks share (the page object may go once built).
struct PageData {
    // Not owned: the scheme has to outlive every callback that holds a copy of this struct.
    const CustomColorScheme *colorScheme;
    std::function<void()> onClose;
};

// Does nothing when the view has been deleted or is not inside a sheet, so late callbacks may call
// it freely. Removing by page id also takes away several pages at once if more than one lies above
// the form.
void backToForm(QWidget *view)
{
    if (PagedModalSheet *sheet = view ? PagedModalSheet::of(view) : nullptr)
        sheet->removeAbove(QString::fromLatin1(CreateItemsFullSheetPage::pageId));
}

// The labels of a kind, chosen on a page pushed onto the sheet; the answer comes only with a
// confirmation (going back or closing the sheet leaves it unanswered).
QFuture<std::optional<QStringList>> selectLabels(const QPointer<QWidget> &view, const PageData &page, LabelType type,
                                                 const QSet<QString> &current, bool multiSelect)
{
    PagedModalSheet *sheet = view ? PagedModalSheet::of(view) : nullptr;
    // A default-constructed QFuture is already cancelled and has no result, so the caller must not
    // expect an answer from it.
    if (!sheet)
        return QFuture<std::optional<QStringList>>();
    Container &container = ProviderScope::of(view);
    const QString name = container.read(itemCreationStateProvider).itemDraft.name.value_or(QString());
    // QPromise can only be moved, so a shared pointer lets the callback be copied. If the last
    // copy goes without a confirmation, the QPromise destructor cancels the future and no result
    // arrives.
    auto answer = std::make_shared<QPromise<std::optional<QStringList>>>();
    answer->start();
    const LabelSelectionRequest request{.sheetName = QString::fromLatin1(CreateItemsFullSheetPage::labelSelectionSheetId),
                                        .type = type,
                                        .selected = QStringList(current.begin(), current.end()),
                                        .multiple = multiSelect,
                                        .contextName = name,
                                        .hasNone = true};
    const QStringList &initial = request.selected;
    // Without a theme above the view, the picker gets an empty text table.
    const AppTheme *theme = AppTheme::find(view);
    const ItemValuePages::Placement placement{*page.colorScheme, true, page.onClose, theme ? theme->texts() : TextTable()};
    // Confirming with nothing chosen yields an optional that holds an empty list, which differs
    // from no answer at all. The promise is finished before backToForm(), because that removes the
    // page this callback belongs to.
    const auto picker = container.read(itemValuePagesProvider)->labels(placement, request, initial, [answer, view](const QStringList &chosen) {
        answer->addResult(std::optional<QStringList>(chosen));
        answer->finish();
        backToForm(view);
    });
    // The picker is captured by reference, so this relies on push running the builder before it
    // returns.
    SheetFrame::push(view, [&picker](const SheetOpening &opening) { return picker->build(opening.container); });
    return answer->future();
}

// The item to copy, chosen on a page pushed onto the sheet; the filter used there is kept in the
// creation state for the next time.
void selectItemToDuplicate(const QPointer<QWidget> &view, const PageData &page)
{
    PagedModalSheet *sheet = view ? PagedModalSheet::of(view) : nullptr;
    if (!sheet)
        return;
    Container *container = &ProviderScope::of(view);
    // A snapshot from the moment of opening: it supplies the starting filter and the preselected
    // item, while the callbacks go back to the container for the notifier.
    const ItemCreationState state = container->read(itemCreationStateProvider);
    ItemSelectionConfig config;
    config.sheetId = QString::fromLatin1(CreateItemsFullSheetPage::duplicateSelectionSheetId);
    config.colorScheme = page.colorScheme;
    config.onClose = page.onClose;
    config.multiSelect = false;
    // With an empty choice a ready future stands in, so the page still closes and the draft stays
    // as it was. Otherwise the form comes back only once updateDuplicateItemId() has settled.
    // Taking the first id is enough because multiSelect is off.
    config.onConfirm = [container, view](const QStringList &ids) {
        QFuture<void> filled = ids.isEmpty() ? QtFuture::makeReadyFuture()
                                             : container->notifier(itemCreationStateProvider).updateDuplicateItemId(ids.first());
        foundation::onSettled(filled, view, [view] { backToForm(view); });
    };
    // The filter is written to the state whenever the picker reports a change, so it is kept even
    // if no item is confirmed.
    const ItemsSelectionSheetPage picker(
        config, true, page.onClose, state.itemsSelectionFilter, state.duplicateItemId ? QStringList{*state.duplicateItemId} : QStringList{},
        [container](const ItemsFilter &filter) { container->notifier(itemCreationStateProvider).updateItemsSelectionFilter(filter); });
    SheetFrame::push(view, [&picker](const SheetOpening &opening) { return picker.build(opening.container); });
}

// Keeps the form's scroll position in the run-long offset: restores it when the page shows again
// (its content may be laid out only after the view attached, so the jump is repeated while the
// range grows, for a short while) and stores every move the user makes.
std::shared_ptr<ScrollController> keptScrollController(Container &container)
{
    auto controller = std::make_shared<ScrollController>();
    Container *c = &container;
    const LoggingServicePtr logging = container.read(loggingServiceProvider);
    const double initial = container.read(createItemsScrollOffsetProvider);
    logging->debug(QStringLiteral("[SCROLL] build() initialOffset: ") + QString::number(initial));

    // Shared by the three connections and the timer below, which all run after this function has
    // returned. While restoring is set, scroll moves are not stored.
    struct Restore {
        bool restoring = false;
        std::optional<double> target;
    };
    auto restore = std::make_shared<Restore>();
    // The connections capture the plain pointer, since a shared one stored in the controller's own
    // connections would keep it alive forever. As context object it also ends them when it is
    // destroyed.
    ScrollController *raw = controller.get();
    QObject::connect(raw, &ScrollController::attached, raw, [raw, c, logging, restore] {
        // Read again at each attach, because the offset may have changed since the controller was
        // made.
        const double kept = c->read(createItemsScrollOffsetProvider);
        logging->debug(QStringLiteral("[SCROLL] onAttach storedOffset: %1, position.pixels: %2").arg(kept).arg(raw->offset()));
        // Only a positive offset more than 10 away is restored: with 640 kept and the view at 0 it
        // jumps, with 8 kept it stays.
        if (!(kept > 0 && std::abs(raw->offset() - kept) > 10))
            return;
        // Set before the queued call, so that a scroll signal arriving in between, say at 0, does
        // not overwrite the kept 640.
        restore->restoring = true;
        restore->target = kept;
        // Queued so that the jump runs in a later pass of the event loop, after the attach has
        // completed.
        QMetaObject::invokeMethod(
            raw,
            [raw, logging, restore] {
                // If the view has detached in the meantime, the restore is given up and both
                // fields are cleared; otherwise later moves would never be stored.
                if (!raw->hasClients() || !restore->target) {
                    restore->restoring = false;
                    restore->target.reset();
                    return;
                }
                raw->jumpTo(static_cast<int>(*restore->target));
                logging->debug(QStringLiteral("[SCROLL] jumped to: ") + QString::number(*restore->target));
                // Ends the restore after the settle time, whether or not the target was reached;
                // from then on scrolling is stored again.
                AnimationClock::current()->singleShot(CreateItemsFullSheetPage::restoreSettleMs, raw, [restore] {
                    restore->restoring = false;
                    restore->target.reset();
                });
            },
            Qt::QueuedConnection);
    });
    // With 640 kept and a range that ends at 300, the first jump cannot arrive; each change of the
    // range tries again until the timer clears the target.
    QObject::connect(raw, &ScrollController::rangeChanged, raw, [raw, restore](int) {
        if (restore->restoring && restore->target)
            raw->jumpTo(static_cast<int>(*restore->target));
    });
    QObject::connect(raw, &ScrollController::scrolled, raw, [raw, c, logging, restore](int offset) {
        if (!raw->hasClients() || restore->restoring)
            return;
        c->notifier(createItemsScrollOffsetProvider).setState(offset);
        // Thins out the log: offsets 200 to 204 are written, 205 to 299 are not. The offset itself
        // is stored on every move.
        if (offset % 100 < 5)
            logging->debug(QStringLiteral("[SCROLL] listener saving offset: ") + QString::number(offset));
    });
    return controller;
}

} // namespace

PagedSheetPage CreateItemsFullSheetPage::build(Container &container) const
{
    // Both callbacks below copy this value, so neither needs the page object.
    const PageData page{&colorScheme(), onClose()};
    SliverModalSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    options.enableDrag = false;
    options.forceMaxHeight = true;
    options.extraBottomSpacing = 0;
    options.scrollController = keptScrollController(container);
    return SliverModalSheetPage(
        std::nullopt,
        [page](ViewRef &ref) {
            const QPointer<QWidget> view(ref.view());
            CreateItemsPageBodySliver::Hosting hosting;
            hosting.onClose = page.onClose;
            // The last argument of the callback is not used here.
            hosting.onLabelSelection = [view, page](LabelType type, const QSet<QString> &current, bool multiSelect, bool) {
                return selectLabels(view, page, type, current, multiSelect);
            };
            // Unlike the other two pushed pages, this one takes its colours from the opening, not
            // from the page data.
            hosting.onOrganizationTap = [view, page] {
                SheetFrame::push(view, [&page](const SheetOpening &opening) {
                    return SelectOrganizationSheetPage(opening.colorScheme, true, page.onClose).build(opening.container);
                });
            };
            return QList<QWidget *>{new CreateItemsPageBodySliver(std::move(hosting))};
        },
        [header = header(), page](ViewRef &ref) {
            const QPointer<QWidget> view(ref.view());
            return header.build(localised(&Translations::createItems), {createItemsMenu([view, page] {
                                                                             selectItemToDuplicate(view, page);
                                                                         })});
        },
        options);
}

} // namespace tovrik
