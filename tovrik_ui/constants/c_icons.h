#pragma once

#include "tovrik_ui/utils/icon_data.h"

#include <QList>

// The icons the kit draws by itself, as code points of the icon font, each named after the font's
// name of its glyph (regular style unless the name ends in another).
namespace tovrik_ui::CIcons {

inline constexpr IconData close{0xE4F6}; // "x"
inline constexpr IconData plus{0xE3D4};
inline constexpr IconData plusBold{0xE3D4, CIconStyle::bold};
inline constexpr IconData minus{0xE32A};
inline constexpr IconData caretUp{0xE13C};
inline constexpr IconData caretDown{0xE136};
inline constexpr IconData caretLeft{0xE138};
inline constexpr IconData caretLeftBold{0xE138, CIconStyle::bold};
inline constexpr IconData caretRight{0xE13A};
inline constexpr IconData caretRightBold{0xE13A, CIconStyle::bold};
inline constexpr IconData check{0xE182};
inline constexpr IconData checkBold{0xE182, CIconStyle::bold};
inline constexpr IconData circleBold{0xE18A, CIconStyle::bold};
inline constexpr IconData circleFill{0xE18A, CIconStyle::fill};
inline constexpr IconData copy{0xE1CA};
inline constexpr IconData hash{0xE2A2};
inline constexpr IconData mapPin{0xE316};
inline constexpr IconData package{0xE390};
inline constexpr IconData shapes{0xEC5E};
inline constexpr IconData tag{0xE478};
inline constexpr IconData warning{0xE4E0};
inline constexpr IconData warningCircle{0xE4E2};

struct Named {
    const char *name; // the icon font's own name of the glyph
    IconData icon;
};
// Every icon above with its name in the icon font, so tests can check the code points.
inline QList<Named> all()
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
            {"hash", hash},
            {"map-pin", mapPin},
            {"package", package},
            {"shapes", shapes},
            {"tag", tag},
            {"warning", warning},
            {"warning-circle", warningCircle}};
}

} // namespace tovrik_ui::CIcons
