/*
 * Decides at each tap, not at construction, between the given callback and the enclosing sheet,
 * because the button is usually placed in its sheet only after it is built.
 */
#include "tovrik/presentation/dialogs/sheets/components/sheet_back_button.h"

#include "tovrik/presentation/dialogs/sheets/components/sheet_header_padding.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"

namespace tovrik {

SheetBackButton::SheetBackButton(std::function<void()> onBack, QWidget *parent)
    : CIconButton(screen_icons::arrowLeft, {}, tovrik_ui::CIconButtonSize::medium, sheetHeaderButtonPadding, std::nullopt, parent)
{
    setObjectName(QStringLiteral("sheetBack"));
    setOnTap([this, onBack = std::move(onBack)] {
        if (onBack) {
            // A given callback replaces the pop, so it has to leave the page itself.
            onBack();
        } else if (auto *sheet = tovrik_ui::PagedModalSheet::of(this)) {
            sheet->popPage();
        }
    });
}

} // namespace tovrik
