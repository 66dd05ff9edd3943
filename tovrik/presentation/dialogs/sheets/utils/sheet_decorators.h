#pragma once

#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"

namespace foundation {
class ProviderContainer;
}

namespace tovrik {

// Decorators of the content of sheet pages.
struct SheetDecorators {
    // Applies `inner` (when given, e.g. a consumer that keeps a provider alive while the sheet is
    // open), then wraps the result so that a tap that no control takes removes the keyboard focus
    // (the shell's wrapper, read from `container`).
    static tovrik_ui::SheetContentDecorator withKeyboardDismiss(foundation::ProviderContainer &container,
                                                                tovrik_ui::SheetContentDecorator inner = {});
};

} // namespace tovrik
