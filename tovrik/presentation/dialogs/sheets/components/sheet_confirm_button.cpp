/*
 * Chooses the look from the enabled flag and makes the inner button known to the paged sheet as
 * its main button.
 */
#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"

#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"

namespace tovrik {

SheetConfirmButton::SheetConfirmButton(const SheetButtonLabel &label, std::function<void(bool)> onConfirm,
                                       std::optional<bool> enabled, const QMargins &padding, QWidget *parent)
    : SheetSabButton(
          label, std::move(onConfirm),
          [](bool on) { return on ? tovrik_ui::CButtonType::primary : tovrik_ui::CButtonType::primaryDisabled; }, enabled,
          padding, parent)
{
    setObjectName(QStringLiteral("sheetConfirm"));
    // Has to wait for the body, since the base constructor creates the button.
    tovrik_ui::PagedModalSheet::setMainButton(button());
}

} // namespace tovrik
