#pragma once

#include "tovrik_ui/components/buttons/c_icon_button.h"

namespace tovrik {

// The "more" button of a sheet page's header. It does nothing of its own: it is the anchor of a
// context menu, which opens its entries when it is tapped:
//   new tovrik_ui::CContextMenu({{localised(&Translations::clear), onClear, icon}}, new SheetMoreButton)
class SheetMoreButton : public tovrik_ui::CIconButton {
    Q_OBJECT
public:
    explicit SheetMoreButton(QWidget *parent = nullptr);
};

} // namespace tovrik
