#pragma once

#include "tovrik_ui/components/tiles/c_option_select_tile.h"

#include <functional>

namespace tovrik {

// One choice of the theme page: the option-select tile (the selected surface and a light-primary
// icon square while selected) whose checkmark is drawn in primary; a tap runs `onTap`.
class ThemeOptionTile : public tovrik_ui::COptionSelectTile {
    Q_OBJECT
public:
    ThemeOptionTile(const tovrik_ui::UiText &title, const tovrik_ui::UiText &subtitle, tovrik_ui::IconData icon, bool selected,
                    std::function<void()> onTap, QWidget *parent = nullptr);
};

} // namespace tovrik
