/*
 * Turns a set of chosen item ids into the next page of a sheet. The flow's build() makes the
 * selection page, whose confirmation goes to ItemEditingFlows::openChosen, which branches on the
 * number of ids. openGroup is the second way in and has no single-item branch, so one id also gets
 * the group actions there. Both reach the group page through pushGroup and differ in the callback
 * they give it for when the work is done.
 */
#include "tovrik/presentation/dialogs/sheets/flow/items_edit_sheet_flow.h"

#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service.h"
#include "tovrik/presentation/dialogs/sheets/pages/edit/item_edit_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/edit/item_group_actions_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/items_selection_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/sheet_frame.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/screen/provider_scope.h"

namespace tovrik {

using namespace tovrik_ui;

namespace {

// The builder refers to `page` without copying it, and callers pass temporaries that die at the
// end of the call. It must therefore have run before SheetFrame::push returns and must not be
// kept.
void push(QWidget *view, const SheetPageI &page)
{
    SheetFrame::push(view, [&page](const SheetOpening &opening) { return page.build(opening.container); });
}

void pushGroup(QWidget *view, const QStringList &ids, const std::function<void()> &close, const CustomColorScheme &colorScheme,
               std::function<void()> onFinished)
{
    push(view, ItemGroupActionsSheetPage(colorScheme, true, close, ids, std::move(onFinished)));
}

} // namespace

ItemsEditSheetFlow::ItemsEditSheetFlow(PagedModalSheet *modal, std::function<void()> onClose, const CustomColorScheme &colorScheme, bool canBack,
                                       ItemsFilter initialFilter, QStringList initialIds)
    : SheetFlowI(modal, std::move(onClose), colorScheme, canBack), m_initialFilter(std::move(initialFilter)), m_initialIds(std::move(initialIds))
{
}

PagedSheetPage ItemsEditSheetFlow::build(foundation::ProviderContainer &container) const
{
    // The confirm callback may run after this flow object has gone, so it captures these local
    // copies and never `this`. The modal is held weakly and the scheme is borrowed.
    const QPointer<PagedModalSheet> modal = this->modal();
    const auto close = onClose();
    const CustomColorScheme *scheme = &colorScheme();
    const ItemSelectionConfig config{.colorScheme = scheme,
                                     .onConfirm =
                                         [modal, close, scheme](const QStringList &ids) {
                                             // The log line is put together for any number of ids,
                                             // but openChosen writes it only for two or more:
                                             // three ids give "Selected 3 items for group
                                             // actions".
                                             if (modal)
                                                 ItemEditingFlows::openChosen(modal, ids, close, *scheme,
                                                                              QStringLiteral("Selected %1 items for group actions").arg(ids.size()));
                                         },
                                     .onClose = close,
                                     .multiSelect = true};
    return ItemsSelectionSheetPage(config, canBack(), close, m_initialFilter, m_initialIds).build(container);
}

void ItemEditingFlows::openChosen(QWidget *view, const QStringList &ids, const std::function<void()> &close, const CustomColorScheme &colorScheme,
                                  const QString &severalLine)
{
    if (ids.isEmpty()) {
        // An empty std::function throws when called, so a host may leave `close` out only because
        // of this check.
        if (close)
            close();
        return;
    }
    // The logger is found through `view`, which must therefore be a live widget here. The empty
    // case above returns before needing it.
    const LoggingServicePtr logging = ProviderScope::of(view).read(loggingServiceProvider);
    if (ids.size() == 1) {
        logging->info(QStringLiteral("Single item selected, opening edit sheet"));
        push(view, ItemEditSheetPage(colorScheme, true, close, ids.first()));
        return;
    }
    logging->info(severalLine);
    // `close` is given twice on purpose: once for the page's own close control and once as the
    // callback for finished work.
    pushGroup(view, ids, close, colorScheme, close);
}

void ItemEditingFlows::openGroup(QWidget *view, const QStringList &ids, const std::function<void()> &close, const CustomColorScheme &colorScheme,
                                 const QString &returnToPageId)
{
    if (ids.isEmpty()) {
        if (close)
            close();
        return;
    }
    // The group's work may finish after `view` has been destroyed, so the callback keeps a guarded
    // pointer. It looks the sheet up only then, and does nothing if either is gone.
    const QPointer<QWidget> guard(view);
    pushGroup(view, ids, close, colorScheme, [guard, returnToPageId] {
        if (guard)
            if (PagedModalSheet *sheet = PagedModalSheet::of(guard))
                sheet->removeAbove(returnToPageId);
    });
}

} // namespace tovrik
