#pragma once

#include "tovrik_ui/texts/ui_text.h"
#include "tovrik_ui/utils/icon_data.h"

#include <QList>

namespace tovrik {

// One named group of icons (the icon catalogue is a list of these).
struct SelectionIconCategory {
    tovrik_ui::UiText title;
    QList<tovrik_ui::IconData> icons;
};

} // namespace tovrik
