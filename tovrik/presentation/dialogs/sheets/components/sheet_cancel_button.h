#pragma once

#include "tovrik/presentation/dialogs/sheets/components/sheet_sab_button.h"

namespace tovrik {

// The cancel button of a sheet's action bar (secondary).
class SheetCancelButton : public SheetSabButton {
    Q_OBJECT
public:
    SheetCancelButton(const tovrik_ui::UiText &text, std::function<void()> onCancel, const QMargins &padding = defaultPadding,
                      QWidget *parent = nullptr);
};

} // namespace tovrik
