/*
 * Lets the user choose items and carries the chosen ids on to the print page. build() makes only
 * the selection page; its confirm callback turns the ids into print entries and pushes the second
 * page onto the same sheet, with the same close callback. The colour scheme and the container are
 * held by address, so both must outlive the selection page.
 */
#include "tovrik/presentation/printing/sheet/print_items_sheet_flow.h"

#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/items_selection_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/sheet_frame.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/printing/sheet/item_printing_sheet_page.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"

namespace tovrik {

using namespace tovrik_ui;

PagedSheetPage PrintItemsSheetFlow::build(foundation::ProviderContainer &container) const
{
    // A guarded pointer, since the sheet can be destroyed before the confirm callback runs.
    const QPointer<PagedModalSheet> sheet = modal();
    const std::function<void()> close = onClose();
    const CustomColorScheme *scheme = &colorScheme();
    ItemSelectionConfig config{.colorScheme = scheme,
                               .onConfirm =
                                   [sheet, close, scheme, &container](const QStringList &ids) {
                                       container.read(loggingServiceProvider)->info(QStringLiteral("Selected %1 items to print").arg(ids.size()));
                                       if (!sheet)
                                           return;
                                       // One copy for each chosen id, in the order given: "a", "b"
                                       // becomes ("a", 1), ("b", 1).
                                       QList<QPair<QString, int>> pairs;
                                       for (const QString &id : ids)
                                           pairs.append({id, 1});
                                       // The print page gets `true` for canBack because the
                                       // selection page lies beneath it.
                                       SheetFrame::push(sheet, [&](const SheetOpening &) {
                                           return ItemPrintingSheetPage(*scheme, true, close, pairs).build(container);
                                       });
                                   },
                               .onClose = close,
                               .multiSelect = true,
                               .filterContext = std::nullopt,
                               .title = localised(&Translations::chooseItemsToPrint)};
    return ItemsSelectionSheetPage(config, canBack(), close, ItemsFilter(), {}).build(container);
}

} // namespace tovrik
