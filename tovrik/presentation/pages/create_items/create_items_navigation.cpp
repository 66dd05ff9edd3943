/*
 * Opens the create-items form through AdaptiveNavigation, handing it both a factory for the sheet
 * page and the route, and prepares the creation state for a copied item. A form opened in its own
 * sheet gets a decorator that holds the creation state, while one pushed onto an existing sheet
 * gets no such decorator here. Duplicating runs as a chain of futures: reset, copy, then the
 * caller's openForm.
 */
#include "tovrik/presentation/pages/create_items/create_items_navigation.h"

#include "tovrik/presentation/dialogs/sheets/utils/sheet_decorators.h"
#include "tovrik/presentation/pages/create_items/create_items_full_sheet_page.h"
#include "tovrik/presentation/providers/item_creation_state_notifier.h"
#include "tovrik/presentation/router/app_route.h"
#include "tovrik/presentation/utils/adaptive_navigation.h"
#include "tovrik_ui/screen/provider_scope.h"

#include "foundation/on_settled.h"

#include <QPointer>

namespace tovrik {

namespace create_items_navigation {

void open(QWidget *context)
{
    foundation::ProviderContainer &container = tovrik_ui::ProviderScope::of(context);
    AdaptiveNavigation::navigateTo(
        context,
        [](const SheetOpening &opening, bool canBack) -> std::unique_ptr<SheetPageI> {
            return std::make_unique<CreateItemsFullSheetPage>(opening.colorScheme, canBack, opening.close);
        },
        CreateItemsRoute(), SheetDecorators::keepingAlive(container, itemCreationStateProvider));
}

void openFromSheet(QWidget *sheetContext, std::function<void()> pageOnClose, std::function<void()> closeSheet)
{
    AdaptiveNavigation::navigateToFromSheet(
        sheetContext,
        [pageOnClose](const SheetOpening &opening, bool canBack) -> std::unique_ptr<SheetPageI> {
            // Calling an empty std::function throws, so the opening's own leave action stands in
            // when the caller gave none.
            return std::make_unique<CreateItemsFullSheetPage>(opening.colorScheme, canBack, pageOnClose ? pageOnClose : opening.leave);
        },
        CreateItemsRoute(), closeSheet);
}

QFuture<void> duplicate(QWidget *context, const QString &itemId, std::function<void()> openForm)
{
    foundation::ProviderContainer *container = &tovrik_ui::ProviderScope::of(context);
    // Nothing may watch the creation state until the form shows: keep it from being released
    // between the reset and the copy.
    auto alive = std::make_shared<foundation::ProviderSubscription>(container->listen(itemCreationStateProvider, [](const ItemCreationState &) {}));
    // The context may be destroyed while the reset and the copy run; the guard then reads as null
    // and the form is not opened.
    const QPointer<QWidget> guard(context);
    const QFuture<void> reset = container->notifier(itemCreationStateProvider).reset();
    // The copy must wait for the reset, which would otherwise wipe the copied values. The
    // continuation itself returns a future, so unwrap makes the result complete with the copy and
    // not merely with its start.
    const QFuture<void> copied =
        foundation::onSettled(reset, container->lifetime(), [container, itemId, alive] {
            return container->notifier(itemCreationStateProvider).updateDuplicateItemId(itemId);
        }).unwrap();
    // Capturing alive here as well holds the subscription through openForm, so that the form can
    // start its own listening before this one ends.
    return foundation::onSettled(copied, container->lifetime(), [guard, openForm, alive] {
        if (guard && openForm)
            openForm();
    });
}

} // namespace create_items_navigation

} // namespace tovrik
