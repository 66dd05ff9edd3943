/*
 * Opens the quick add sheet on a freshly reset creation state. show() resets that state and waits
 * for the result to be stored before the base class opens the sheet; firstPage() then wires the
 * page to the log and the caller's callback, while innerDecorator() keeps the state alive.
 */
#include "tovrik/presentation/dialogs/sheets/actions/quick_add_sheet_action.h"

#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service.h"
#include "tovrik/presentation/dialogs/sheets/pages/quick_add/quick_add_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/utils/sheet_decorators.h"
#include "tovrik/presentation/providers/item_creation_state_notifier.h"
#include "tovrik_ui/screen/provider_scope.h"

#include "foundation/on_settled.h"

namespace tovrik {

QuickAddSheetAction::QuickAddSheetAction(QWidget *context, std::function<void(const Item &)> onItemCreated)
    : SheetAction(context), m_onItemCreated(std::move(onItemCreated))
{
}

QFuture<void> QuickAddSheetAction::show() const
{
    // With no context there is neither a reset nor a sheet, and the finished future lets a waiting
    // caller go on at once.
    if (!context())
        return QtFuture::makeReadyFuture();
    // The sheet opens once the reset has been stored, after this object may have gone.
    const auto self = std::make_shared<QuickAddSheetAction>(*this);
    QFuture<void> stored = tovrik_ui::ProviderScope::of(context()).notifier(itemCreationStateProvider).reset();
    // The qualified call opens the sheet; self->show() would start another reset instead. The
    // lambda returns a future of its own, and unwrap() flattens the two, so the result finishes
    // with the sheet and not with the reset.
    return foundation::onSettled(stored, context(), [self] { return self->SheetAction::show(); }).unwrap();
}

tovrik_ui::PagedSheetPage QuickAddSheetAction::firstPage(const SheetOpening &opening) const
{
    const LoggingServicePtr logging = opening.container.read(loggingServiceProvider);
    const auto onItemCreated = m_onItemCreated;
    return QuickAddSheetPage(opening.colorScheme, false, opening.close,
                             [logging, onItemCreated](const Item &item) {
                                 logging->info(QStringLiteral("Created item via quick add: ") + item.name);
                                 // There is no close here, unlike in the picker sheets, so the
                                 // sheet can stay open and this can run again for the next item.
                                 if (onItemCreated)
                                     onItemCreated(item);
                             })
        .build(opening.container);
}

tovrik_ui::SheetContentDecorator QuickAddSheetAction::innerDecorator() const
{
    // The same scope show() used for the reset, so the state kept alive is the one just cleared.
    return SheetDecorators::keepingAlive(tovrik_ui::ProviderScope::of(context()), itemCreationStateProvider);
}

} // namespace tovrik
