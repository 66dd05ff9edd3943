#include "tovrik/presentation/dialogs/sheets/utils/sheet_decorators.h"

#include "tovrik/presentation/dialogs/sheets/sheet_presentation_providers.h"

namespace tovrik {

tovrik_ui::SheetContentDecorator SheetDecorators::withKeyboardDismiss(foundation::ProviderContainer &container,
                                                                      tovrik_ui::SheetContentDecorator inner)
{
    tovrik_ui::SheetContentDecorator dismissFocus = container.read(disableFocusPageWrapperProvider);
    return [inner = std::move(inner), dismissFocus = std::move(dismissFocus)](QWidget *content) {
        if (inner)
            content = inner(content);
        return dismissFocus ? dismissFocus(content) : content;
    };
}

} // namespace tovrik
