#pragma once

#include "tovrik/domain/entities/label.h"
#include "tovrik_ui/utils/icon_data.h"

namespace tovrik {

// The glyph an item view draws for a label. Icon codes of synced labels come from outside: one
// that is no valid code point, a surrogate, or not in the icon font shows the default icon of the
// label's type instead (a house for a location, a wrench for a type, a tag for a tag).
tovrik_ui::IconData labelGlyph(const Label &label);

// Whether a stored icon code is drawn as it is in `style`: a valid code point, no surrogate, and a
// glyph of the icon font.
bool drawsIconCode(int code, tovrik_ui::CIconStyle style = tovrik_ui::CIconStyle::regular);

} // namespace tovrik
