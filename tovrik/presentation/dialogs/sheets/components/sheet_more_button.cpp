#include "tovrik/presentation/dialogs/sheets/components/sheet_more_button.h"

#include "tovrik/presentation/dialogs/sheets/components/sheet_header_icons.h"

namespace tovrik {

SheetMoreButton::SheetMoreButton(QWidget *parent)
    : CIconButton(SheetHeaderIcons::more, {}, tovrik_ui::CIconButtonSize::medium, SheetHeaderIcons::padding, std::nullopt, parent)
{
    setObjectName(QStringLiteral("sheetMore"));
}

} // namespace tovrik
