#pragma once

#include "tovrik_ui/utils/icon_data.h"

// The glyphs of the preview cards (code points of the icon font, regular style).
namespace tovrik_ui::previewicons {

constexpr IconData item{0xE390};     // package
constexpr IconData location{0xE316}; // map-pin
constexpr IconData type{0xEC5E};     // shapes
constexpr IconData tag{0xE478};      // tag
constexpr IconData quantity{0xE2A2}; // hash
constexpr IconData warning{0xE4E0};  // warning
constexpr IconData check{0xE182};    // check
constexpr IconData remove{0xE4F6};   // x

} // namespace tovrik_ui::previewicons
