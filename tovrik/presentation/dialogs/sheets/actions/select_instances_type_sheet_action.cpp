/*
 * Opens the sheet for choosing an instances type and reports the choice. firstPage() gives the
 * page the initial type and a callback that logs the chosen type by its enum name, informs the
 * caller and then closes the sheet.
 */
#include "tovrik/presentation/dialogs/sheets/actions/select_instances_type_sheet_action.h"

#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service.h"
#include "tovrik/presentation/dialogs/sheets/pages/generic/select_item_instances_type_style_page.h"

#include "foundation/providers/provider_container.h"

namespace tovrik {

tovrik_ui::PagedSheetPage SelectInstancesTypeSheetAction::firstPage(const SheetOpening &opening) const
{
    const LoggingServicePtr logging = opening.container.read(loggingServiceProvider);
    return SelectItemInstancesTypeStylePage(opening.colorScheme, false, opening.close, m_initialType, std::nullopt, std::nullopt,
                                            [onSelected = m_onSelected, close = opening.close, logging](ItemInstancesType type) {
                                                logging->info(QStringLiteral("Selected instances type: ") + foundation::enumName(type));
                                                // An empty callback skips only this step; the choice
                                                // is still logged and the sheet still closes.
                                                if (onSelected)
                                                    onSelected(type);
                                                close();
                                            })
        .build(opening.container);
}

} // namespace tovrik
