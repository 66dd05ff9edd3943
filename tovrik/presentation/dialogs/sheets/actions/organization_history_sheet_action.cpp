/*
 * Opens the history sheets for an organisation and for a single item. The organisation history
 * keeps its filters in a shared provider, so show() must set them before the sheet opens; the item
 * history takes its item id straight into the page and leaves those filters alone.
 */
#include "tovrik/presentation/dialogs/sheets/actions/organization_history_sheet_action.h"

#include "tovrik/presentation/dialogs/sheets/pages/history/item_chanelog_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/history/organization_history_sheet_page.h"
#include "tovrik/presentation/providers/organization_history_filter.h"

#include "tovrik_ui/screen/provider_scope.h"

namespace tovrik {

OrganizationHistorySheetAction::OrganizationHistorySheetAction(QWidget *context, OrganizationHistoryOpening opening)
    : SheetAction(context), m_opening(std::move(opening))
{
}

QFuture<void> OrganizationHistorySheetAction::show() const
{
    // Without a view there is no provider scope to reach, so the filters stay as they were and the
    // call still goes on to the base show().
    if (QWidget *view = context()) {
        OrganizationHistoryFilter &filter = tovrik_ui::ProviderScope::of(view).notifier(organizationHistoryFilterProvider);
        // The filter state lives outside this action, so values left from an earlier opening would
        // otherwise mix with the new ones.
        filter.clearFilters();
        if (m_opening.modificationType)
            filter.setModificationType(m_opening.modificationType);
        // One date is enough. With only afterDate given, the range is set with that start and an
        // empty end.
        if (m_opening.afterDate || m_opening.beforeDate)
            filter.setCustomDateRange(m_opening.afterDate, m_opening.beforeDate);
        if (m_opening.userId)
            filter.setUserIds(QStringList{*m_opening.userId});
        if (m_opening.itemId)
            filter.setItemIds(QStringList{*m_opening.itemId});
    }
    // The qualified name is needed: a plain show() here would call this method again without end.
    return SheetAction::show();
}

tovrik_ui::PagedSheetPage OrganizationHistorySheetAction::firstPage(const SheetOpening &opening) const
{
    // The organisation id goes to the page directly and is not one of the filters set in show().
    return OrganizationHistorySheetPage(opening.colorScheme, false, opening.close, {}, m_opening.organizationId).build(opening.container);
}

tovrik_ui::PagedSheetPage ItemHistorySheetAction::firstPage(const SheetOpening &opening) const
{
    return ItemChanelogSheetPage(opening.colorScheme, false, opening.close, m_itemId).build(opening.container);
}

} // namespace tovrik
