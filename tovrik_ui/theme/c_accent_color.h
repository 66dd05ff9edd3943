#pragma once

namespace tovrik_ui {

// The accent a component is given. Every accent but `gray` has a fixed colour; `gray` takes the
// scheme's `accentGray`.
enum class CAccentColor { green, orange, red, yellow, primary, purple, primaryLight, primaryDark, gray };

} // namespace tovrik_ui
