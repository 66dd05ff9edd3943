/*
 * Shows the scanned codes as two cards, the items they were resolved to and the codes that matched
 * none, under a header menu and above an action bar. The content builder watches
 * resolvedScannedItemsProvider and makes both cards from the value it reads. The callbacks on the
 * cards never edit the cards: they change the tally in scannedItemsProvider, write to an item, or
 * push a further page onto the same sheet. Since those callbacks can run long after the builder
 * returned, the cards' ones hold the view weakly and carry their own copies of codes and ids.
 */
#include "tovrik/presentation/dialogs/sheets/pages/scanning/edit_scanned_items_sheet_page.h"

#include "tovrik/application/services/resolved_scanned_items_notifier.h"
#include "tovrik/application/services/scanned_items_notifier.h"
#include "tovrik/application/use_cases/items/item_use_case_providers.h"
#include "tovrik/application/use_cases/items/update_item.h"
#include "tovrik/domain/errors/repository_error.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service.h"
#include "tovrik/presentation/components/item/id_card_list_card.h"
#include "tovrik/presentation/components/item/item_options_menu.h"
#include "tovrik/presentation/components/item/item_tile.h"
#include "tovrik/presentation/dialogs/sheets/actions/edit_item_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/pages/edit/item_group_actions_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/scanning/id_card_list_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/scanning/scanning_sheet_parts.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/number_selection_sheet_page.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/dialogs/sheets/models/item_value_requests.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/extra/c_chip.h"
#include "tovrik_ui/components/feedback/progress_spinner.h"
#include "tovrik_ui/constants/k.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"
#include "tovrik_ui/screen/async_value_view.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/theme/app_theme.h"

#include "foundation/on_settled.h"

#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;
using Parts = ScanningSheetParts::CardFlag;
using ScanningSheetParts::popPage;
using ScanningSheetParts::push;
using ScanningSheetParts::SheetContext;

namespace {

// Lists the item codes in the order first met, each code once: entries with the codes A, B, A give
// A, B. An empty list gives an empty list.
QStringList codesOf(const QList<ScannedItemWithDetails> &found)
{
    QStringList codes;
    for (const ScannedItemWithDetails &entry : found)
        if (!codes.contains(entry.item.item.itemId))
            codes << entry.item.item.itemId;
    return codes;
}

// The scope is looked up from the view, so the view has to be alive here; callers that hold a
// QPointer test it first.
ScannedItemsNotifier &tally(QWidget *view) { return ProviderScope::of(view).notifier(scannedItemsProvider); }

// The number page for the count of an item with shared pieces: the chosen count is written to
// the item, whose code then leaves the tally; a failed write keeps the page open.
void modifyCount(const SheetContext &c, const ScannedItemWithDetails &entry)
{
    // Copied out of the entry because the write runs later, from the number page. The copy is also
    // handed to the update as the item before the change, next to the version with the new count.
    const Item item = entry.item.item;
    const int scans = entry.scanCount;
    NumberSelectionSheetPage::Options options;
    options.showDelta = true;
    // The hint ignores the number being chosen, so the scans stay a fixed figure to compare it
    // with.
    options.hintText = [scans](int, const CustomColorScheme &scheme) {
        return TextSpan{localised([scans](const Translations &t) { return t.scannedTimes(scans); }), scheme.textStyles.bold20Secondary(), {}};
    };
    // Weak, because the callbacks below belong to a pushed page and may run after this view was
    // destroyed.
    const QPointer<QWidget> view = c.view;
    // One write at a time: a second tap while the count is written, or once the page is leaving, does nothing.
    const auto write = [view, item](const int &count) -> QFuture<bool> {
        // Without the view there is no scope to take the container from, so nothing is written and
        // the answer is an immediate false.
        if (!view)
            return QtFuture::makeReadyFuture(false);
        foundation::ProviderContainer &container = ProviderScope::of(view);
        // Read before the write starts, because the continuation may find the view gone and then
        // has no way to the container.
        const LoggingServicePtr logging = container.read(loggingServiceProvider);
        // A failed write is logged also once the page has gone.
        const auto written = container.read(updateItemProvider)->call(item.copyWith({.count = qint64(count)}), item).run();
        // The continuation is bound to the lifetime of the container and not to that of the view,
        // which is why it tests the view again before using it.
        return foundation::onSettled(written, container.lifetime(), [view, item, count, logging](const foundation::Either<RepositoryErrorPtr, Item> &result) {
            if (result.isLeft()) {
                logging->handle(foundation::LogError(result.left()->toString()), {}, QStringLiteral("Failed to update item count"));
                return false;
            }
            // The count is already stored at this point. False only says that there is no page
            // left to go back from, and the code stays in the tally because the tally is reached
            // through the view.
            if (!view)
                return false;
            // Done only after the write succeeded, so a failed one leaves the scans in place for
            // another try. The tally is addressed by the item's code (itemId), not by its id.
            tally(view).removeItem(item.itemId);
            logging->info(QStringLiteral("Updated count for %1 to %2, removed from scanned list").arg(item.name).arg(count));
            return true;
        });
    };
    // The closing step goes back one page, to the scanned items, and does not close the sheet.
    const auto onConfirm = confirmingOnce<int>(write, [view] {
        if (view)
            popPage(view);
    });
    // The page opens at the stored count, not at the number of scans: an item with count 5 that
    // was scanned 3 times starts at 5 while the hint names 3.
    push(c.view, NumberSelectionSheetPage(true, int(item.count), c.close, onConfirm, AppTheme::of(c.view), localised(&Translations::count), options));
}

// Makes the card from one snapshot of the found items. The rows are built later, by index, so the
// list is copied into the row builder instead of being referred to.
QWidget *foundCard(const SheetContext &c, const QList<ScannedItemWithDetails> &found, const Parts &flag)
{
    // Two keys for the same items: the tally and the list of codes work with codes, while editing
    // and group actions work with ids.
    const QStringList codes = codesOf(found);
    QList<QString> ids;
    for (const ScannedItemWithDetails &entry : found)
        ids << entry.item.item.id;
    // Counts entries, not distinct codes: three entries with the codes A, B, A show 3 here, while
    // the page behind "show all" gets two codes.
    auto *chip = new CChip(CChipType::big, UiText(QString::number(found.size())));
    chip->setObjectName(QStringLiteral("foundCount"));
    // Unselecting the found items takes their codes out of the tally; unrecognised codes stay.
    auto *menu = itemOptionsMenu({{localised(&Translations::deleteFromList),
                                   [c, codes] {
                                       // Removes the codes this card was built with; a code found
                                       // after that is not in the list and stays in the tally.
                                       if (c.view)
                                           tally(c.view).removeItems(codes);
                                   },
                                   screen_icons::xCircle},
                                  {localised(&Translations::groupActions),
                                   [c, ids] {
                                       // The menu entry is there even when nothing was found, and
                                       // then does nothing, so the group page is not opened on an
                                       // empty list of ids.
                                       if (ids.isEmpty() || !c.view)
                                           return;
                                       // The pushed page's callback keeps this weak pointer;
                                       // popPage tests it, so finishing after the view has gone
                                       // does nothing.
                                       const QPointer<QWidget> view = c.view;
                                       push(c.view, ItemGroupActionsSheetPage(AppTheme::of(c.view), true, c.close, ids, [view] { popPage(view); }));
                                   },
                                   screen_icons::clipboardText}});
    menu->setObjectName(QStringLiteral("foundMenu"));
    // The entry count and the row builder use the same list, so indexes below the count are valid
    // in found[index].
    auto *card = new ItemListCard(
        {.title = localised(&Translations::foundItems),
         .entryCount = int(found.size()),
         .expanded = flag.expanded(),
         .onToggle = flag.toggle(),
         .buildRow =
             [c, found](int index) -> QWidget * {
                 // The row's callbacks outlive this call, so they capture copies of the entry, its
                 // id or its code, not references into the list.
                 const ScannedItemWithDetails entry = found[index];
                 // Only an item with shared pieces can be scanned several times as a quantity, so
                 // the scan count and the action that writes it appear for that kind alone.
                 const bool shared = entry.item.item.instancesType == ItemInstancesType::shared;
                 const QString id = entry.item.item.id, code = entry.item.item.itemId;
                 ItemTile::Options tile{.title = entry.item.item.name,
                                        .subtitle = ScanningSheetParts::itemSubtitle(entry.item),
                                        .iconType = ItemTileIconType::positive,
                                        .showScanCount = shared,
                                        .scanCount = entry.scanCount};
                 // Editing opens from the window that holds the sheet and takes the item's id,
                 // while removing a row below takes its code.
                 tile.onEdit = [c, id] {
                     if (c.view)
                         EditItemSheetAction(c.view->window(), id).show();
                 };
                 tile.onRemove = [c, code] {
                     if (c.view)
                         tally(c.view).removeItem(code);
                 };
                 // For the other items the callback stays empty.
                 if (shared)
                     tile.onModifyCount = [c, entry] { modifyCount(c, entry); };
                 return new ItemTile(std::move(tile));
             },
         .onShowAll =
             [c, codes] {
                 // No removal callback is passed here, unlike for the unrecognised codes, so the
                 // cards of that page can only copy their code.
                 if (c.view)
                     push(c.view, IdCardListSheetPage(AppTheme::of(c.view), true, c.close, localised(&Translations::foundItems), codes,
                                                 ScanningSheetParts::copiedNotice(c.view)));
             },
         .trailing = {chip, menu}});
    card->setObjectName(QStringLiteral("foundItems"));
    // From now on the shared flag drives this card; the one made by the previous run of the
    // builder is no longer reached by the toggle.
    flag.attach(card);
    return card;
}

// These codes have no item behind them, so the card works on plain codes and offers only copying
// and removal from the tally.
QWidget *unrecognizedCard(const SheetContext &c, const QStringList &codes, const Parts &flag)
{
    // One callback serves both the rows of this card and the full list pushed over it. It tests
    // the view on each call because that page runs it later.
    auto remove = [view = c.view](const QString &code) {
        if (view)
            tally(view).removeItem(code);
    };
    auto *card = new IdCardListCard({.title = localised(&Translations::unrecognizedItems),
                                     .codes = codes,
                                     .expanded = flag.expanded(),
                                     .onToggle = flag.toggle(),
                                     .onShowAll =
                                         [c, codes, remove] {
                                             if (c.view)
                                                 push(c.view, IdCardListSheetPage(AppTheme::of(c.view), true, c.close,
                                                                             localised(&Translations::unrecognizedItems), codes,
                                                                             ScanningSheetParts::copiedNotice(c.view), remove));
                                         },
                                     .onCopied = ScanningSheetParts::copiedNotice(c.view),
                                     .onRemove = remove});
    card->setObjectName(QStringLiteral("unrecognizedItems"));
    flag.attach(card);
    return card;
}

QWidget *actionBar(const std::function<void()> &close, QWidget *view)
{
    auto *clearAll = new CButton(CButtonType::secondary, CButtonSize::large, localised(&Translations::clearAll));
    clearAll->setObjectName(QStringLiteral("clearAll"));
    clearAll->setFullWidth(true);
    // Takes out found and unrecognised codes alike and does not itself close the sheet.
    clearAll->setOnPressed([view] { tally(view).clear(); });
    // Needs no saving step, since each change was applied when it was made.
    auto *done = new CButton(CButtonType::primary, CButtonSize::large, localised(&Translations::close), close);
    done->setObjectName(QStringLiteral("closeScannedItems"));
    done->setFullWidth(true);
    return Row{grow(clearAll), grow(done)}.spacing(12).margins(16, 12).widget();
}

} // namespace

PagedSheetPage EditScannedItemsSheetPage::build(foundation::ProviderContainer &) const
{
    // Made here and not in the content builder, which runs again on each change: the copies
    // captured below share one state, so a collapsed card stays collapsed when it is rebuilt. Made
    // inside, both would open again each time.
    const Parts foundFlag(true), unrecognizedFlag(true);
    EasySliverSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    options.navBarHeight = K::navBarHeight2XLarge;
    options.stickyActionBarBuilder = [close = onClose()](ViewRef &ref) { return actionBar(close, ref.view()); };
    return EasySliverSheetPage(
        [close = onClose(), foundFlag, unrecognizedFlag](ViewRef &ref) -> QList<QWidget *> {
            const SheetContext c{ref.view(), close};
            const foundation::AsyncValue<ResolvedScannedItems> resolved = ref.watch(resolvedScannedItemsProvider);
            // Tested before the value, so a state carrying both an error and an earlier value
            // shows the failure and not outdated cards.
            if (resolved.hasError())
                return {new FailureView(resolved.failure())};
            // Asks for a value and not whether loading is going on, so a state that still holds a
            // value while it reloads keeps showing the cards.
            if (!resolved.hasValue())
                return {new ProgressSpinner(24)};
            const ResolvedScannedItems &value = resolved.requireValue();
            // Both cards are made even when their lists are empty; with nothing found the first
            // one shows 0.
            return {foundCard(c, value.found, foundFlag), unrecognizedCard(c, value.unrecognized, unrecognizedFlag)};
        },
        [header = header()](ViewRef &ref) {
            // Watches no provider: title, hint and menu do not depend on what was scanned.
            QWidget *view = ref.view();
            auto *menu = itemOptionsMenu({{localised(&Translations::clear), [view] { tally(view).clear(); }, screen_icons::xCircle}});
            menu->setObjectName(QStringLiteral("scannedItemsMenu"));
            return header.build(localised(&Translations::scannedItems), {menu},
                                localised(&Translations::changesMadeHereAreImmedietelyAppliedToTheItem));
        },
        options);
}

} // namespace tovrik
