/*
 * Maps each surface type to its fill and supplies the shadow lists. fill() decides only the
 * selected type itself and passes the others on to headerFill(), so a new type needs its colour
 * there.
 */
#include "tovrik_ui/components/core/c_surface_type.h"

#include "tovrik_ui/constants/k.h"

namespace tovrik_ui {

QColor CSurfaceColors::fill(const CustomColorScheme &s, CSurfaceType type)
{
    if (type == CSurfaceType::selected)
        return s.isDark() ? s.primary : K::white100();
    return headerFill(s, type);
}

QColor CSurfaceColors::headerFill(const CustomColorScheme &s, CSurfaceType type)
{
    switch (type) {
    case CSurfaceType::card: return s.surfaceCard;
    case CSurfaceType::elevated: return s.surfaceElevated;
    case CSurfaceType::elevated2: return s.surfaceElevated2;
    case CSurfaceType::selected: return s.primary;
    case CSurfaceType::input: return s.surfaceInput;
    // Not fully clear: the alpha byte 0x32 is 50 of 255, a white veil of about 20 percent.
    case CSurfaceType::transparent: return QColor::fromRgba(0x32FFFFFF);
    case CSurfaceType::subtle: return s.surfaceSubtle;
    }
    // Reached only by a value outside the enumeration, since the switch names every type.
    return s.surfaceCard;
}

QList<BoxShadow> CSurfaceColors::softShadow()
{
    return {{QColor::fromRgba(0x06000000), {0, 5}, 16}, {QColor::fromRgba(0x08000000), {0, 3}, 8},
            {QColor::fromRgba(0x0F000000), {0, 1}, 2}};
}

QList<BoxShadow> CSurfaceColors::strongShadow()
{
    return {{QColor::fromRgba(0x0D000000), {0, 5}, 16}, {QColor::fromRgba(0x1A000000), {0, 3}, 5}};
}

} // namespace tovrik_ui
