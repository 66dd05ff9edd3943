#include "tovrik/presentation/dialogs/sheets/components/sheet_cancel_conform_button_row.h"

#include "tovrik/presentation/dialogs/sheets/components/sheet_cancel_button.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik_ui/layout/layout_box.h"

#include <QHBoxLayout>

namespace tovrik {

SheetCancelConformButtonRow::SheetCancelConformButtonRow(const tovrik_ui::UiText &cancelText, const SheetButtonLabel &confirmText,
                                                         std::optional<bool> enabled, std::function<void()> onCancel,
                                                         std::function<void(bool)> onConfirm, QWidget *parent)
    : QWidget(parent), m_cancel(new SheetCancelButton(cancelText, std::move(onCancel), {})),
      m_confirm(new SheetConfirmButton(confirmText, std::move(onConfirm), enabled, {}))
{
    auto *row = Row{}.spacing(gap).margins(SheetSabButton::defaultPadding).attachTo(this);
    // Equal widths whatever the labels' lengths.
    m_cancel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_confirm->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    row->addWidget(m_cancel, 1);
    row->addWidget(m_confirm, 1);
}

} // namespace tovrik
