#include "tovrik/presentation/dialogs/sheets/components/sheet_back_button.h"

#include "tovrik/presentation/dialogs/sheets/components/sheet_header_icons.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"

namespace tovrik {

SheetBackButton::SheetBackButton(std::function<void()> onBack, QWidget *parent)
    : CIconButton(SheetHeaderIcons::back, {}, tovrik_ui::CIconButtonSize::medium, SheetHeaderIcons::padding, std::nullopt, parent)
{
    setObjectName(QStringLiteral("sheetBack"));
    setOnTap([this, onBack = std::move(onBack)] {
        if (onBack) {
            onBack();
        } else if (auto *sheet = tovrik_ui::PagedModalSheet::of(this)) {
            sheet->popPage();
        }
    });
}

} // namespace tovrik
