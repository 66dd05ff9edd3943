#pragma once

#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/texts/ui_text.h"

#include <functional>

namespace tovrik {

enum class ItemTileIconType { positive, negative, none };

// A compact row of one item for the scanning screens: a status square (green for positive, red for
// negative), the bold title and its subtitle, a menu to edit or unselect the item, and optionally
// how many times its code was scanned with a button to change that number.
class ItemTile : public tovrik_ui::CSurface {
    Q_OBJECT
public:
    struct Options {
        QString title;
        tovrik_ui::UiText subtitle{};  // unset: none
        ItemTileIconType iconType = ItemTileIconType::none;
        bool showScanCount = false;
        int scanCount = 0;
        std::function<void()> onEdit{};
        std::function<void()> onRemove{};
        std::function<void()> onModifyCount{};
    };
    explicit ItemTile(Options options, QWidget *parent = nullptr);
};

} // namespace tovrik
