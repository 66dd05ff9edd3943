/*
 * Shows an items selection page and sends the confirmed ids on to editing. The page can open as
 * the first page of its own sheet, through firstPage(), or be pushed onto a sheet that is already
 * open, through push(). Both routes meet in buildSelectionPage() and differ in the close callback
 * and the back button.
 */
#include "tovrik/presentation/dialogs/sheets/actions/select_and_edit_items_sheet_action.h"

#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service.h"
#include "tovrik/presentation/dialogs/sheets/flow/items_edit_sheet_flow.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/items_selection_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/sheet_frame.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"

namespace tovrik {

using namespace tovrik_ui;

SelectAndEditItemsSheetAction::SelectAndEditItemsSheetAction(QWidget *context, QString title, ItemsFilter initialFilter, QStringList initialIds,
                                                             bool multiSelect, std::optional<QList<FilterContextEntry>> filterContext,
                                                             std::optional<QString> organizationId)
    : SheetAction(context), m_title(std::move(title)), m_initialFilter(std::move(initialFilter)), m_initialIds(std::move(initialIds)),
      m_multiSelect(multiSelect), m_filterContext(std::move(filterContext)), m_organizationId(std::move(organizationId))
{
}

PagedSheetPage SelectAndEditItemsSheetAction::buildSelectionPage(PagedModalSheet *modal, const std::function<void()> &close,
                                                                  const CustomColorScheme &colorScheme, bool canBack,
                                                                  foundation::ProviderContainer &container) const
{
    // A guarded pointer, which turns null when the sheet is destroyed, so a confirmation arriving
    // after that does nothing.
    const QPointer<PagedModalSheet> sheet = modal;
    // Only the address is kept, in the config and in the confirm callback, so the colour scheme
    // must outlive the page.
    const CustomColorScheme *scheme = &colorScheme;
    // Tests only that an id was given, not which one; leave the id empty for the current
    // organisation.
    const bool elsewhere = m_organizationId.has_value();
    const ItemSelectionConfig config{.colorScheme = scheme,
                                     .onConfirm =
                                         [sheet, close, scheme, elsewhere](const QStringList &ids) {
                                             if (!sheet)
                                                 return;
                                             // Returns before any edit page opens, because those
                                             // pages write to the current organisation. The
                                             // selection stays open under the message.
                                             if (elsewhere) {
                                                 CFlashBarExtension::showCInfoBar(sheet, localised(&Translations::editItemsInOtherOrganization));
                                                 return;
                                             }
                                             // The text is put together for any number of ids:
                                             // three give "Multiple items selected (3), opening
                                             // group actions".
                                             ItemEditingFlows::openChosen(sheet, ids, close, *scheme,
                                                                          QStringLiteral("Multiple items selected (%1), opening group actions").arg(ids.size()));
                                         },
                                     .onClose = close,
                                     .multiSelect = m_multiSelect,
                                     .filterContext = m_filterContext,
                                     .organizationId = m_organizationId};
    return ItemsSelectionSheetPage(config, canBack, close, m_initialFilter, m_initialIds).build(container);
}

PagedSheetPage SelectAndEditItemsSheetAction::firstPage(const SheetOpening &opening) const
{
    // As the first page of its sheet it has nothing to go back to, hence false for canBack.
    return buildSelectionPage(PagedModalSheet::of(opening.sheet), opening.close, opening.colorScheme, false, opening.container);
}

void SelectAndEditItemsSheetAction::push(const std::function<void()> &close) const
{
    // The lambda borrows `this` and `close` by reference, so it must run before push() returns.
    // What outlives the call is the copy of `close` that buildSelectionPage() stores in the page's
    // callbacks.
    SheetFrame::push(context(), [this, &close](const SheetOpening &opening) {
        // This route does not use openingLine(), so it writes a log line of its own.
        opening.container.read(loggingServiceProvider)->info(QStringLiteral("Pushing select and edit items sheet: ") + m_title);
        // The caller's `close` is used here, not opening.close, so the caller decides what closing
        // the pushed page does.
        return buildSelectionPage(PagedModalSheet::of(opening.sheet), close, opening.colorScheme, true, opening.container);
    });
}

} // namespace tovrik
