#pragma once

#include "tovrik_ui/utils/icon_data.h"

#include <QList>

namespace tovrik_ui {

// The icons the kit draws by itself, as code points of the icon font, each named after the font's
// name of its glyph (regular style unless the name ends in another).
struct CIcons {
    static constexpr IconData close{0xE4F6}; // "x"
    static constexpr IconData plus{0xE3D4};
    static constexpr IconData plusBold{0xE3D4, CIconStyle::bold};
    static constexpr IconData minus{0xE32A};
    static constexpr IconData caretUp{0xE13C};
    static constexpr IconData caretDown{0xE136};
    static constexpr IconData caretLeft{0xE138};
    static constexpr IconData caretLeftBold{0xE138, CIconStyle::bold};
    static constexpr IconData caretRight{0xE13A};
    static constexpr IconData caretRightBold{0xE13A, CIconStyle::bold};
    static constexpr IconData check{0xE182};
    static constexpr IconData checkBold{0xE182, CIconStyle::bold};
    static constexpr IconData circleBold{0xE18A, CIconStyle::bold};
    static constexpr IconData circleFill{0xE18A, CIconStyle::fill};
    static constexpr IconData copy{0xE1CA};
    static constexpr IconData warning{0xE4E0};
    static constexpr IconData warningCircle{0xE4E2};

    struct Named {
        const char *name; // the icon font's own name of the glyph
        IconData icon;
    };
    // Every icon above with its name in the icon font, so tests can check the code points.
    static QList<Named> all()
    {
        return {{"x", close},
                {"plus", plus},
                {"plus", plusBold},
                {"minus", minus},
                {"caret-up", caretUp},
                {"caret-down", caretDown},
                {"caret-left", caretLeft},
                {"caret-left", caretLeftBold},
                {"caret-right", caretRight},
                {"caret-right", caretRightBold},
                {"check", check},
                {"check", checkBold},
                {"circle", circleBold},
                {"circle", circleFill},
                {"copy", copy},
                {"warning", warning},
                {"warning-circle", warningCircle}};
    }
};

} // namespace tovrik_ui
