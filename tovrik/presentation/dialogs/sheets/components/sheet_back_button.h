#pragma once

#include "tovrik_ui/components/buttons/c_icon_button.h"

namespace tovrik {

// The back button of a sheet page's header: runs `onBack` when given, else pops the top page of
// the sheet it sits in (nothing when that is the only page).
class SheetBackButton : public tovrik_ui::CIconButton {
    Q_OBJECT
public:
    explicit SheetBackButton(std::function<void()> onBack = {}, QWidget *parent = nullptr);
};

} // namespace tovrik
