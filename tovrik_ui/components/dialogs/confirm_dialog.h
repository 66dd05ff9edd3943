#pragma once

#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/core/c_surface_type.h"

#include <QFuture>

#include <optional>

namespace tovrik_ui {

// A question before an action: a CDialog with the message (and/or styled message and content)
// and two buttons, confirm then cancel (or cancel first where the question asks for it).
struct ConfirmDialog {
    UiText title;
    std::optional<UiText> message;
    TextSpanBuilder messageSpan{};
    QWidget *content = nullptr;
    UiText confirmLabel;
    CButtonType confirmType = CButtonType::primary;
    UiText cancelLabel;
    CButtonType cancelType = CButtonType::tertiary;
    CSurfaceType surfaceType = CSurfaceType::card;
    bool cancelFirst = false;
};

// Shows the dialog over `context`'s window. The result is true when the confirm button closed
// it, false when cancel, the close button or the barrier did; it completes after the dialog has
// closed, so the caller's action runs with the dialog gone.
QFuture<bool> showConfirmDialog(QWidget *context, const ConfirmDialog &dialog);

} // namespace tovrik_ui
