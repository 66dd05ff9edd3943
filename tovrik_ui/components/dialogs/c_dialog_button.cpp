/*
 * Sets up a medium CButton to fill the width it is given, with no explicit minimum width.
 */
#include "tovrik_ui/components/dialogs/c_dialog_button.h"

namespace tovrik_ui {

CDialogButton::CDialogButton(const UiText &label, std::function<void()> onPressed, CButtonType buttonType, QWidget *parent)
    : CButton(buttonType, CButtonSize::medium, label, std::move(onPressed), parent)
{
    setFullWidth(true);
    setMinimumWidth(0);
}

} // namespace tovrik_ui
