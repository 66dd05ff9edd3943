/*
 * Ties extras to a page's content widget. A subscription becomes a child object of the content and
 * ends with it, and the focus wrapper goes around whatever the caller's own decorator made.
 */
#include "tovrik/presentation/dialogs/sheets/utils/sheet_decorators.h"

#include "tovrik/presentation/dialogs/sheets/sheet_presentation_providers.h"

namespace tovrik {

namespace {
// A subscription owned by a view: it ends when the view goes.
class HeldSubscription final : public QObject {
public:
    HeldSubscription(foundation::ProviderSubscription subscription, QObject *owner)
        : QObject(owner), m_subscription(std::move(subscription))
    {
    }

private:
    foundation::ProviderSubscription m_subscription;
};
} // namespace

void SheetDecorators::holdWith(QWidget *content, foundation::ProviderSubscription subscription)
{
    // Not a leak: the content is the QObject parent and deletes this object, which releases the
    // subscription.
    new HeldSubscription(std::move(subscription), content);
}

tovrik_ui::SheetContentDecorator SheetDecorators::withKeyboardDismiss(foundation::ProviderContainer &container,
                                                                      tovrik_ui::SheetContentDecorator inner)
{
    // Read once, when the decorator is made, so the lambda does not need the container later.
    tovrik_ui::SheetContentDecorator dismissFocus = container.read(disableFocusPageWrapperProvider);
    return [inner = std::move(inner), dismissFocus = std::move(dismissFocus)](QWidget *content) {
        // The inner decorator may return another widget, so its result, not the original content,
        // is what gets wrapped.
        if (inner)
            content = inner(content);
        return dismissFocus ? dismissFocus(content) : content;
    };
}

} // namespace tovrik
