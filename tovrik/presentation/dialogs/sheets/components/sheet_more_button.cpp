/*
 * Builds a medium icon button with the header padding and an empty tap action, leaving the tap to
 * the menu it anchors.
 */
#include "tovrik/presentation/dialogs/sheets/components/sheet_more_button.h"

#include "tovrik/presentation/dialogs/sheets/components/sheet_header_padding.h"
#include "tovrik/presentation/icons/screen_icons.h"

namespace tovrik {

SheetMoreButton::SheetMoreButton(QWidget *parent)
    : CIconButton(screen_icons::dotsThree, {}, tovrik_ui::CIconButtonSize::medium, sheetHeaderButtonPadding, std::nullopt, parent)
{
    setObjectName(QStringLiteral("sheetMore"));
}

} // namespace tovrik
