#pragma once

#include "tovrik_ui/components/context_menu/c_context_menu.h"

namespace tovrik {

// The options button at the end of an item row: a menu of `entries` opened from a
// "dots-three-vertical" icon.
tovrik_ui::CContextMenu *itemOptionsMenu(QList<tovrik_ui::CContextMenuItem> entries);

} // namespace tovrik
