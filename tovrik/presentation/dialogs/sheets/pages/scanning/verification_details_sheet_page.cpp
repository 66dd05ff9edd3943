/*
 * Builds the page that shows a verification round as four cards. The content builder watches the
 * resolved items and the verification state, so a change in either runs it again and replaces the
 * cards. What has to last across those runs, the cards' expanded flags and the close callback, is
 * made in build() and captured. "Show all" on an item card pushes a selection page, and what is
 * confirmed there decides which page comes next; the unrecognised codes have no item behind them,
 * so their card leads to a plain list instead.
 */
#include "tovrik/presentation/dialogs/sheets/pages/scanning/verification_details_sheet_page.h"

#include "tovrik/application/services/verification_resolved_items.h"
#include "tovrik/application/services/verification_state_notifier.h"
#include "tovrik/presentation/components/item/id_card_list_card.h"
#include "tovrik/presentation/components/scanner/verification_item_card.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_cancel_button.h"
#include "tovrik/presentation/dialogs/sheets/pages/edit/item_edit_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/edit/item_group_actions_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/scanning/id_card_list_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/scanning/scanning_sheet_parts.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/items_selection_sheet_page.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/feedback/progress_spinner.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"
#include "tovrik_ui/screen/async_value_view.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/theme/app_theme.h"

#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;
using CardFlag = ScanningSheetParts::CardFlag;
using ScanningSheetParts::popPage;
using ScanningSheetParts::push;
using ScanningSheetParts::SheetContext;

namespace {

using Close = std::function<void()>;

// The item ids in the order they first occur, without repeats: items with ids A, B, A give A, B.
// An empty card gives an empty list.
QStringList codesOf(const QList<ItemWithLabels> &items)
{
    QStringList codes;
    for (const ItemWithLabels &item : items)
        if (!codes.contains(item.item.itemId))
            codes << item.item.itemId;
    return codes;
}

// Every item of a card, to choose from: one chosen opens its edit page, several their group
// actions, none goes back to the details.
void pushShowAllPage(const SheetContext &c, const UiText &title, const QStringList &codes)
{
    // Without a view there is neither a sheet to push onto nor a theme to read.
    if (!c.view)
        return;
    // The callbacks below run long after this function has returned. A QPointer becomes null when
    // the widget is destroyed, where a raw pointer would dangle.
    const QPointer<QWidget> view = c.view;
    const Close close = c.close;
    // Only the address is kept, and onConfirm dereferences it later, so the scheme has to outlive
    // the pushed page.
    const CustomColorScheme *scheme = &AppTheme::of(view);
    // The filter context names the card as it reads now; it is shown while the page is open.
    const auto &texts = AppTheme::find(view)->texts();
    ItemSelectionConfig config;
    config.colorScheme = scheme;
    config.multiSelect = true;
    config.filterContext = QList<FilterContextEntry>{{localised(&Translations::filterContextVerification).resolve(texts), title.resolve(texts)}};
    // Closing the selection page means going back one page. The sheet's own `close` is handed only
    // to the pages that onConfirm pushes.
    config.onClose = [view] { popPage(view); };
    config.onConfirm = [view, close, scheme](const QStringList &ids) {
        if (ids.isEmpty())
            popPage(view);
        else if (ids.size() == 1)
            push(view, ItemEditSheetPage(*scheme, true, close, ids.first()));
        else
            push(view, ItemGroupActionsSheetPage(*scheme, true, close, ids, [view] { popPage(view); }));
    };
    // Limits the selection page to the card's own items. The codes are those the card had when it
    // was built; an open selection page does not gain items that join the card later.
    ItemsFilter filter;
    filter.itemIds = codes;
    push(view, ItemsSelectionSheetPage(config, true, config.onClose, filter, {}));
}

QWidget *itemCard(const SheetContext &c, const UiText &title, const QList<ItemWithLabels> &items, ItemTileIconType icon,
                  const CardFlag &flag, const QString &name)
{
    // The codes are worked out now and copied into the callback, as `items` is a reference that is
    // gone by the time the button is tapped.
    auto *card = new VerificationItemCard(title, items, flag.expanded(), flag.toggle(), icon,
                                          [c, title, codes = codesOf(items)] { pushShowAllPage(c, title, codes); });
    card->setObjectName(name);
    flag.attach(card);
    return card;
}

QWidget *unrecognizedCodesCard(const SheetContext &c, const QStringList &codes, const CardFlag &flag)
{
    // One notice callback serves both the card and the full list, so copying a code is reported
    // alike in the two places.
    const auto copied = ScanningSheetParts::copiedNotice(c.view);
    auto *card = new IdCardListCard({.title = localised(&Translations::unrecognizedItems),
                                     .codes = codes,
                                     .expanded = flag.expanded(),
                                     .onToggle = flag.toggle(),
                                     .onShowAll =
                                         [c, codes, copied] {
                                             // Tested before AppTheme::of dereferences the view to
                                             // find the scheme.
                                             if (c.view)
                                                 push(c.view, IdCardListSheetPage(AppTheme::of(c.view), true, c.close,
                                                                                  localised(&Translations::unrecognizedItems), codes, copied));
                                         },
                                     .onCopied = copied});
    card->setObjectName(QStringLiteral("unrecognizedItems"));
    flag.attach(card);
    return card;
}

} // namespace

PagedSheetPage VerificationDetailsSheetPage::build(foundation::ProviderContainer &) const
{
    // Made here and not in the content builder, which runs again on each watched change: flags
    // made there would fall back to these starting values, and a card the user had opened would
    // close at the next scan.
    const CardFlag verified(false), unverified(true), unrecognized(false), unspecified(false);
    EasySliverSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    // The bar does not depend on the resolved items, so the close button is there while they load
    // and after they have failed.
    options.stickyActionBarBuilder = [close = onClose()](ViewRef &) -> QWidget * {
        auto *cancel = new SheetCancelButton(localised(&Translations::close), close);
        cancel->setObjectName(QStringLiteral("closeDetails"));
        return cancel;
    };
    return EasySliverSheetPage(
        [close = onClose(), verified, unverified, unrecognized, unspecified](ViewRef &ref) -> QList<QWidget *> {
            const SheetContext c{ref.view(), close};
            const foundation::AsyncValue<VerificationResolvedItemsView> resolved = ref.watch(verificationResolvedItemsProvider);
            // The error is tested first, so a failure is shown even if a value were present too.
            // The spinner appears only when there is neither; past both tests requireValue() has a
            // value to return.
            if (resolved.hasError())
                return {new FailureView(resolved.failure())};
            if (!resolved.hasValue())
                return {new ProgressSpinner(24)};
            // Refers into `resolved`, which lives until the cards are built. Anything a card's
            // callback needs later has to be copied out of it.
            const VerificationResolvedItemsView &items = resolved.requireValue();
            const QStringList unrecognizedCodes = ref.watch(verificationStateProvider).unrecognizedItemIds.values();
            // All four cards are returned even when their lists are empty, so the page keeps its
            // layout as items move from one card to another.
            return {itemCard(c, localised(&Translations::itemsVerified), items.verified, ItemTileIconType::positive, verified,
                             QStringLiteral("verifiedItems")),
                    itemCard(c, localised(&Translations::unverifiedItems), items.unverified, ItemTileIconType::negative, unverified,
                             QStringLiteral("unverifiedItems")),
                    unrecognizedCodesCard(c, unrecognizedCodes, unrecognized),
                    itemCard(c, localised(&Translations::itemsUnspecified), items.unspecified, ItemTileIconType::none, unspecified,
                             QStringLiteral("unspecifiedItems"))};
        },
        [header = header()](ViewRef &) { return header.build(localised(&Translations::details)); }, options);
}

} // namespace tovrik
