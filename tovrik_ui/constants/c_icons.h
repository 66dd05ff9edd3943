#pragma once

#include "tovrik_ui/utils/icon_data.h"

#include <QList>

namespace tovrik_ui {

// The icons the kit draws by itself, as code points of the icon font (regular style unless named).
struct CIcons {
    static constexpr IconData close{0xE4F6};      // "x"
    static constexpr IconData plusBold{0xE3D4, CIconStyle::bold}; // "plus"
    static constexpr IconData caretUp{0xE13C};    // "caret-up"
    static constexpr IconData caretDown{0xE136};  // "caret-down"

    struct Named {
        const char *name; // the icon font's own name of the glyph
        IconData icon;
    };
    // Every icon above with its name in the icon font, so tests can check the code points.
    static QList<Named> all()
    {
        return {{"x", close}, {"plus", plusBold}, {"caret-up", caretUp}, {"caret-down", caretDown}};
    }
};

} // namespace tovrik_ui
