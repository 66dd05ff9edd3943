/*
 * Opens the items filter sheet and hands the confirmed filter to the caller. The confirm callback
 * owns copies of all it uses, so it does not depend on the action still being there.
 */
#include "tovrik/presentation/dialogs/sheets/actions/select_items_filter_sheet_action.h"

#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/items_filter_selection_sheet_page.h"

namespace tovrik {

tovrik_ui::PagedSheetPage SelectItemsFilterSheetAction::firstPage(const SheetOpening &opening) const
{
    const LoggingServicePtr logging = opening.container.read(loggingServiceProvider);
    const auto onConfirm = [logging, callback = m_onConfirm, close = opening.close](const ItemsFilter &filter) {
        logging->info(QStringLiteral("Confirmed items filter: ") + filter.toString());
        if (callback)
            callback(filter);
        // Runs after the caller's callback, and also when there is none, so a confirmed filter
        // still closes the sheet.
        close();
    };
    return ItemsFilterSelectionSheetPage(opening.colorScheme, false, opening.close, m_initialFilter, onConfirm).build(opening.container);
}

} // namespace tovrik
