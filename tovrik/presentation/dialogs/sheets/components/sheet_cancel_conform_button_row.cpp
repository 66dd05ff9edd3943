/*
 * Creates both buttons with empty padding and gives the default padding to the row instead, so
 * that the space around a lone button is not added a second time around each of the two.
 */
#include "tovrik/presentation/dialogs/sheets/components/sheet_cancel_conform_button_row.h"

#include "tovrik/presentation/dialogs/sheets/components/sheet_cancel_button.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik_ui/layout/layout_box.h"

namespace tovrik {

using namespace tovrik_ui;

SheetCancelConformButtonRow::SheetCancelConformButtonRow(const tovrik_ui::UiText &cancelText, const SheetButtonLabel &confirmText,
                                                         std::optional<bool> enabled, std::function<void()> onCancel,
                                                         std::function<void(bool)> onConfirm, QWidget *parent)
    : QWidget(parent), m_cancel(new SheetCancelButton(cancelText, std::move(onCancel), {})),
      m_confirm(new SheetConfirmButton(confirmText, std::move(onConfirm), enabled, {}))
{
    // Equal widths whatever the labels' lengths.
    m_cancel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_confirm->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // In a width of 372, the side margins of 16 and the gap of 12 leave 328, so each button gets
    // 164.
    Row{grow(m_cancel), grow(m_confirm)}.spacing(gap).margins(SheetSabButton::defaultPadding).attachTo(this);
}

} // namespace tovrik
