#pragma once

#include "tovrik_ui/components/buttons/c_icon_button.h"

namespace tovrik {

// The close button of a sheet page's header; pages give it their onClose.
class SheetCloseButton : public tovrik_ui::CIconButton {
    Q_OBJECT
public:
    explicit SheetCloseButton(std::function<void()> onClose, QWidget *parent = nullptr);
};

} // namespace tovrik
