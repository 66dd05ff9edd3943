/*
 * Builds a dialog with two buttons and turns the way it was closed into a future bool. The flag
 * starts false and only the confirm button sets it, so any other way out reads as false. It is
 * shared because this function returns while the dialog is still up.
 */
#include "tovrik_ui/components/dialogs/confirm_dialog.h"

#include "tovrik_ui/components/dialogs/c_dialog.h"
#include "tovrik_ui/components/dialogs/c_dialog_button.h"

#include <QCoreApplication>

#include <memory>

namespace tovrik_ui {

QFuture<bool> showConfirmDialog(QWidget *context, const ConfirmDialog &dialog)
{
    // The buttons are made before the dialog that holds them: they reach it through this slot.
    auto shown = std::make_shared<QPointer<CDialog>>();
    auto confirmed = std::make_shared<bool>(false);
    auto *confirm = new CDialogButton(dialog.confirmLabel, [shown, confirmed] {
        *confirmed = true;
        // Closing finishes the future that leads to reading the flag, so the flag has to be set by
        // now.
        if (*shown)
            (*shown)->close();
    }, dialog.confirmType);
    confirm->setObjectName(QStringLiteral("confirm"));
    auto *cancel = new CDialogButton(dialog.cancelLabel, [shown] {
        if (*shown)
            (*shown)->close();
    }, dialog.cancelType);
    cancel->setObjectName(QStringLiteral("cancel"));
    *shown = new CDialog({dialog.title, dialog.message, dialog.messageSpan, dialog.content,
                          dialog.cancelFirst ? QList<QWidget *>{cancel, confirm} : QList<QWidget *>{confirm, cancel}, dialog.surfaceType});
    return showCDialog(context, *shown)->closed().then(QCoreApplication::instance(), [confirmed] { return *confirmed; });
}

} // namespace tovrik_ui
