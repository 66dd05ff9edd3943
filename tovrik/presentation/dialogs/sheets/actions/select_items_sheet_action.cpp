/*
 * Opens an items selection in a modal sheet by one of two routes, depending on whether the caller
 * supplied a callback. With a callback, a private sheet action builds one selection page whose
 * confirm passes the ids on, waits for the returned future and then closes; without one, the items
 * editing flow gets the same filter and ids. Either action object is a temporary that dies when
 * show() returns, so the confirm callback holds copies and not the action itself.
 */
#include "tovrik/presentation/dialogs/sheets/actions/select_items_sheet_action.h"

#include "foundation/checks.h"

#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service.h"
#include "tovrik/presentation/dialogs/sheets/actions/items_edit_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/actions/sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/items_selection_sheet_page.h"
#include "tovrik_ui/screen/provider_scope.h"

#include "foundation/on_settled.h"

#include <stdexcept>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// The plain selection: one page whose confirm hands the ids on and then closes the sheet.
class PlainItemsSelectionSheetAction : public SheetAction {
public:
    PlainItemsSelectionSheetAction(QWidget *context, ItemsFilter filter, QStringList ids, bool multiSelect,
                                   SelectItemsSheetAction::OnSelected onSelected)
        : SheetAction(context), m_filter(std::move(filter)), m_ids(std::move(ids)), m_multiSelect(multiSelect), m_onSelected(std::move(onSelected))
    {
    }

protected:
    // No line here, because SelectItemsSheetAction::show() has already logged the opening before
    // it picks a route.
    std::optional<QString> openingLine() const override { return std::nullopt; }
    std::optional<QString> closingLine() const override { return std::nullopt; }
    PagedSheetPage firstPage(const SheetOpening &opening) const override
    {
        const LoggingServicePtr logging = opening.container.read(loggingServiceProvider);
        const QPointer<QWidget> sheetView = opening.sheet;
        const auto close = opening.close;
        // Copied into a local so that the confirm lambda captures the value; it runs after this
        // action object has been destroyed.
        const auto onSelected = m_onSelected;
        const ItemSelectionConfig config{.colorScheme = &opening.colorScheme,
                                         .onConfirm =
                                             [logging, sheetView, close, onSelected](const QStringList &ids) {
                                                 logging->info(QStringLiteral("Selected %1 items").arg(ids.size()));
                                                 // Done or failed, the sheet closes while it is open.
                                                 foundation::onSettled(onSelected(ids), sheetView, [close](const QFuture<void> &) { close(); });
                                             },
                                         .onClose = close,
                                         .multiSelect = m_multiSelect};
        return ItemsSelectionSheetPage(config, false, close, m_filter, m_ids).build(opening.container);
    }

private:
    ItemsFilter m_filter;
    QStringList m_ids;
    bool m_multiSelect;
    // Must hold a target, since calling an empty std::function throws; show() builds this action
    // only when one is set.
    SelectItemsSheetAction::OnSelected m_onSelected;
};

} // namespace

SelectItemsSheetAction::SelectItemsSheetAction(QWidget *context, ItemsFilter initialFilter, QStringList initialIds, bool multiSelect,
                                               OnSelected onSelected)
    : m_context(context), m_initialFilter(std::move(initialFilter)), m_initialIds(std::move(initialIds)), m_multiSelect(multiSelect),
      m_onSelected(std::move(onSelected))
{
}

QFuture<void> SelectItemsSheetAction::show() const
{
    ORDOVA_ASSERT(m_context, "SelectItemsSheetAction::show: the view that opens the sheet has gone");
    // Needed besides the assert: the scope lookup for the logger starts from this view, before
    // SheetAction::show() gets to make its own check.
    if (!m_context)
        return QtFuture::makeReadyFuture();
    ProviderScope::of(m_context).read(loggingServiceProvider)->info(QStringLiteral("Opening items selection sheet"));
    if (!m_onSelected)
        return ItemsEditSheetAction(m_context, m_initialFilter, m_initialIds).show();
    return PlainItemsSelectionSheetAction(m_context, m_initialFilter, m_initialIds, m_multiSelect, m_onSelected).show();
}

} // namespace tovrik
