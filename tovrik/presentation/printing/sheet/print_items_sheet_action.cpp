/*
 * Opens the printing pages, either in a sheet of their own or on top of a page already showing.
 * Each firstPage() builds its page from the SheetOpening it is given, and both actions wrap the
 * page content through keepingPrintSettings(), whose widget listens to the print settings so that
 * they outlast a change of page.
 */
#include "tovrik/presentation/printing/sheet/print_items_sheet_action.h"

#include "tovrik/application/services/printing_format_state_notifier.h"
#include "tovrik/presentation/dialogs/sheets/sheet_frame.h"
#include "tovrik/presentation/printing/sheet/item_printing_sheet_page.h"
#include "tovrik/presentation/printing/sheet/print_items_sheet_flow.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/provider_scope.h"

#include <QEvent>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// A page's content with a subscription to the print settings for as long as it is shown.
class PrintSettingsKeeper : public QWidget {
public:
    explicit PrintSettingsKeeper(QWidget *content) { Column{content}.attachTo(this); }

protected:
    // Subscribes at the first of these events for which a container is found; if there is none
    // yet, the next reparenting or show tries again. An active subscription is kept, so moving the
    // widget does not add a second one.
    bool event(QEvent *event) override
    {
        // The container is reached through the sheet once the page is in it.
        if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) {
            if (!m_subscription.isActive() && parentWidget()) {
                // The callback is empty because only the listening matters here, not the values.
                if (foundation::ProviderContainer *container = ProviderScope::containerOf(this))
                    m_subscription = container->listen(printingFormatStateProvider, [](const PrintingFormatState &) {});
            }
        }
        return QWidget::event(event);
    }

private:
    foundation::ProviderSubscription m_subscription;
};

} // namespace

SheetContentDecorator keepingPrintSettings()
{
    return [](QWidget *content) -> QWidget * { return new PrintSettingsKeeper(content); };
}

PagedSheetPage PrintItemsSheetAction::firstPage(const SheetOpening &opening) const
{
    return PrintItemsSheetFlow(PagedModalSheet::of(opening.sheet), opening.close, opening.colorScheme, false).build(opening.container);
}

void PrintItemsSheetAction::push(QWidget *sheetView, const std::function<void()> &close)
{
    // The callback refers to `close` in place, so it can be used only until this function returns.
    SheetFrame::push(sheetView, [&close](const SheetOpening &opening) {
        return PrintItemsSheetFlow(PagedModalSheet::of(opening.sheet), close, opening.colorScheme, true).build(opening.container);
    });
}

PagedSheetPage ItemPrintSheetAction::firstPage(const SheetOpening &opening) const
{
    return ItemPrintingSheetPage(opening.colorScheme, false, opening.close, m_items).build(opening.container);
}

} // namespace tovrik
