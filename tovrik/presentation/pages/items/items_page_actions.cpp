#include "tovrik/presentation/pages/items/items_page_actions.h"

#include "tovrik/presentation/dialogs/sheets/actions/edit_labels_sheet_action.h"
#include "tovrik/application/services/organization_state_providers.h"
#include "tovrik/presentation/pages/not_built/not_built_sheet_action.h"
#include "tovrik/presentation/router/app_route.h"
#include "tovrik/presentation/router/app_router.h"
#include "tovrik/presentation/router/router_provider.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"
#include "tovrik_ui/screen/provider_scope.h"

namespace tovrik::ItemsPageActions {

using namespace tovrik_ui;

namespace {

bool hasValidOrganization(QWidget *context)
{
    if (ProviderScope::of(context).read(hasValidOrganizationProvider))
        return true;
    CFlashBarExtension::showNoOrganizationWarning(context);
    return false;
}

} // namespace

void openFilter(QWidget *context)
{
    if (hasValidOrganization(context))
        NotBuiltSheetAction(context, QStringLiteral("ItemsFilterSheet")).show();
}

void openOrganizationHistory(QWidget *context)
{
    if (hasValidOrganization(context))
        NotBuiltSheetAction(context, QStringLiteral("OrganizationHistorySheet")).show();
}

void openBulkInsert(QWidget *context) { ProviderScope::of(context).read(routerProvider)->push(BulkInsertRoute()); }

void openLabelEditing(QWidget *context) { EditLabelsSheetAction(context).show(); }

} // namespace tovrik::ItemsPageActions
