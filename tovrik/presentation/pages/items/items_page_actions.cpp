/*
 * Carries out what the user picks on the items screen. The filter and the history first pass a
 * check for a valid organisation, while bulk insert and label editing start without one. The
 * filter action also brings a result back: it gives the sheet the filter in force and writes the
 * confirmed one to the same provider.
 */
#include "tovrik/presentation/pages/items/items_page_actions.h"

#include "tovrik/presentation/dialogs/sheets/actions/organization_history_sheet_action.h"

#include "tovrik/presentation/dialogs/sheets/actions/edit_labels_sheet_action.h"
#include "tovrik/application/services/organization_state_providers.h"
#include "tovrik/presentation/dialogs/sheets/actions/select_items_filter_sheet_action.h"
#include "tovrik/presentation/providers/items_filter_providers.h"
#include "tovrik/presentation/router/app_route.h"
#include "tovrik/presentation/router/app_router.h"
#include "tovrik/presentation/router/router_provider.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"
#include "tovrik_ui/screen/provider_scope.h"

#include <QPointer>

namespace tovrik::ItemsPageActions {

using namespace tovrik_ui;

namespace {

// Shows the warning itself when the check fails, so a caller has only to return.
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
    if (!hasValidOrganization(context))
        return;
    // The confirmed filter lists items even without a condition (showAll), so that applying the
    // default filter shows the list rather than the dashboard.
    const QPointer<QWidget> view(context);
    // The callback runs when the sheet confirms, which may be after the context widget is gone.
    // The guarded pointer is null by then, and the confirmed filter is dropped.
    SelectItemsFilterSheetAction(
        context,
        [view](const ItemsFilter &filter) {
            if (view)
                ProviderScope::of(view).notifier(itemsFilterProvider).setState(filter.copyWith({.showAll = true}));
        },
        ProviderScope::of(context).read(itemsFilterProvider))
        .show();
}

void openOrganizationHistory(QWidget *context)
{
    if (hasValidOrganization(context))
        OrganizationHistorySheetAction(context).show();
}

void openBulkInsert(QWidget *context) { ProviderScope::of(context).read(routerProvider)->push(BulkInsertRoute()); }

void openLabelEditing(QWidget *context) { EditLabelsSheetAction(context).show(); }

} // namespace tovrik::ItemsPageActions
