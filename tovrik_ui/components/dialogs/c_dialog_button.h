#pragma once

#include "tovrik_ui/components/buttons/c_button.h"

namespace tovrik_ui {

// A dialog action: a medium CButton of its type that takes an equal share of the actions row.
// Without a callback it is disabled.
class CDialogButton : public CButton {
    Q_OBJECT
public:
    CDialogButton(const UiText &label, std::function<void()> onPressed, CButtonType buttonType = CButtonType::primary,
                  QWidget *parent = nullptr);
};

} // namespace tovrik_ui
