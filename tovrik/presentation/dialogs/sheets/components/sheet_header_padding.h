#pragma once

#include <QMargins>

namespace tovrik {

// Around the 24 of a sheet header button's icon, so that each button is a 40 × 40 target.
inline constexpr QMargins sheetHeaderButtonPadding{8, 8, 8, 8};

} // namespace tovrik
