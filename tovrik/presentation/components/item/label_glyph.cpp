/*
 * Chooses the glyph for a label: a drawable icon code goes on to LabelUIExtensions::icon, anything
 * else falls back to a default by label type.
 */
#include "tovrik/presentation/components/item/label_glyph.h"

#include "tovrik/presentation/extensions/label_ui_extensions.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/utils/icon_painter.h"

namespace tovrik {

bool drawsIconCode(int code, tovrik_ui::CIconStyle style)
{
    // The range is tested first, so hasGlyph() sees neither a surrogate nor a negative number
    // turned into a huge char32_t by the cast.
    const bool validCodePoint = code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    return validCodePoint && tovrik_ui::IconPainter::hasGlyph({char32_t(code), style});
}

tovrik_ui::IconData labelGlyph(const Label &label)
{
    if (drawsIconCode(label.iconCode))
        return LabelUIExtensions::icon(label);
    switch (label.type) {
    case LabelType::location:
        return screen_icons::house;
    case LabelType::type:
        return screen_icons::wrench;
    case LabelType::tag:
        // Leaves the switch for the shared return below, which also serves a type value outside
        // the enumerators.
        break;
    }
    return tovrik_ui::CIcons::tag;
}

} // namespace tovrik
