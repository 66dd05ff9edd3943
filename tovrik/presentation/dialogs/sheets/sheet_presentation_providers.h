#pragma once

#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"

#include "foundation/providers/provider.h"

namespace tovrik {

// What sheets take from the shell: its width rule and its focus wrapper. Tests may give others.

// The presentation of a modal sheet for the current window width (bottom sheet, centred dialog
// or side sheet), asked again whenever the window is resized.
extern const foundation::Provider<tovrik_ui::ModalSheetTypeBuilder> adaptiveModalTypeProvider;

// Wraps a page's content so that a tap that no control takes removes the keyboard focus.
extern const foundation::Provider<tovrik_ui::SheetContentDecorator> disableFocusPageWrapperProvider;

} // namespace tovrik
