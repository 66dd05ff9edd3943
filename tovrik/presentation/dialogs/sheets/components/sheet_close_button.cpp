#include "tovrik/presentation/dialogs/sheets/components/sheet_close_button.h"

#include "tovrik/presentation/dialogs/sheets/components/sheet_header_icons.h"

namespace tovrik {

SheetCloseButton::SheetCloseButton(std::function<void()> onClose, QWidget *parent)
    : CIconButton(SheetHeaderIcons::close, std::move(onClose), tovrik_ui::CIconButtonSize::medium, SheetHeaderIcons::padding,
                  std::nullopt, parent)
{
    setObjectName(QStringLiteral("sheetClose"));
}

} // namespace tovrik
