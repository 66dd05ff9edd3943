/*
 * Hands onClose straight to the icon button as its tap action; unlike the back button, it does not
 * look for the enclosing sheet itself.
 */
#include "tovrik/presentation/dialogs/sheets/components/sheet_close_button.h"

#include "tovrik/presentation/dialogs/sheets/components/sheet_header_padding.h"
#include "tovrik_ui/constants/c_icons.h"

namespace tovrik {

SheetCloseButton::SheetCloseButton(std::function<void()> onClose, QWidget *parent)
    : CIconButton(tovrik_ui::CIcons::close, std::move(onClose), tovrik_ui::CIconButtonSize::medium, sheetHeaderButtonPadding,
                  std::nullopt, parent)
{
    setObjectName(QStringLiteral("sheetClose"));
}

} // namespace tovrik
