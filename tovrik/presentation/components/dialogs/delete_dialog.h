#pragma once

#include "tovrik_ui/texts/ui_text.h"

#include <QString>

#include <functional>

class QWidget;

namespace tovrik_ui {
class CDialog;
class CDialogPresentation;
} // namespace tovrik_ui

namespace tovrik {

// The one confirmation before anything is deleted: the caller's title, "Are you sure you want to
// delete:? " and the name, the delete animation, then Delete (dangerous) and Cancel. Delete closes
// the dialog first and then runs `onConfirm` (without waiting for it; the caller reports the
// outcome). Cancel, the close button and the barrier only close it.
namespace DeleteDialog {

// The dialog itself (for showing with the toolkit's presentation, or in a test).
tovrik_ui::CDialog *create(const tovrik_ui::UiText &title, const QString &name, std::function<void()> onConfirm);

// Shows it over `context`'s window.
tovrik_ui::CDialogPresentation *show(QWidget *context, const tovrik_ui::UiText &title, const QString &name,
                                     std::function<void()> onConfirm);

} // namespace DeleteDialog

} // namespace tovrik
