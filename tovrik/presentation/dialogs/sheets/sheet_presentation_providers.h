#pragma once

#include "foundation/providers/providers.h"
#include "tovrik/core/unimplemented_error.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"

namespace tovrik {

// What sheets take from the shell. The shell gives the container both (its width rule and its
// focus wrapper); a container without them cannot open sheets.

// The presentation of a modal sheet for the current window width (bottom sheet, centred dialog
// or side sheet), asked again whenever the window is resized.
inline const foundation::Provider<tovrik_ui::ModalSheetTypeBuilder> adaptiveModalTypeProvider(
    "adaptiveModalTypeProvider",
    [](foundation::Ref &) -> tovrik_ui::ModalSheetTypeBuilder {
        throw UnimplementedError(QStringLiteral("adaptiveModalTypeProvider must be given the shell's width rule"));
    },
    {.keepAlive = true});

// Wraps a page's content so that a tap that no control takes removes the keyboard focus.
inline const foundation::Provider<tovrik_ui::SheetContentDecorator> disableFocusPageWrapperProvider(
    "disableFocusPageWrapperProvider",
    [](foundation::Ref &) -> tovrik_ui::SheetContentDecorator {
        throw UnimplementedError(QStringLiteral("disableFocusPageWrapperProvider must be given the shell's focus wrapper"));
    },
    {.keepAlive = true});

} // namespace tovrik
