#pragma once

#include "tovrik/presentation/dialogs/sheets/components/sheet_sab_button.h"

namespace tovrik {

// The confirm button of a sheet's action bar: primary when enabled, primaryDisabled otherwise.
// A disabled one still reports its taps (with false), so that the page can reveal its validation
// messages. No flag means enabled.
class SheetConfirmButton : public SheetSabButton {
    Q_OBJECT
public:
    SheetConfirmButton(const SheetButtonLabel &label, std::function<void(bool enabled)> onConfirm,
                       std::optional<bool> enabled = std::nullopt, const QMargins &padding = defaultPadding,
                       QWidget *parent = nullptr);
};

} // namespace tovrik
