#pragma once

#include "tovrik/presentation/dialogs/sheets/components/sheet_sab_button.h"

namespace tovrik {

class SheetCancelButton;
class SheetConfirmButton;

// A sheet's action bar of two buttons of equal width: cancel on the left, confirm on the right
// (enabled as `enabled` says; a disabled confirm still reports its taps with false), inside the
// padding of a button alone.
class SheetCancelConformButtonRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int gap = 12;

    SheetCancelConformButtonRow(const tovrik_ui::UiText &cancelText, const SheetButtonLabel &confirmText,
                                std::optional<bool> enabled, std::function<void()> onCancel,
                                std::function<void(bool enabled)> onConfirm, QWidget *parent = nullptr);

    SheetCancelButton *cancelButton() const { return m_cancel; }
    SheetConfirmButton *confirmButton() const { return m_confirm; }

private:
    SheetCancelButton *m_cancel;
    SheetConfirmButton *m_confirm;
};

} // namespace tovrik
