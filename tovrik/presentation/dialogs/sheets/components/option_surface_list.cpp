/*
 * Turns each option into a selectable surface through surfaceFor and stacks the results in list
 * order. The selected state is read once, while building: it settles the colour of the icon square
 * and the mark at the end, so showing another choice takes a new list.
 */
#include "tovrik/presentation/dialogs/sheets/components/option_surface_list.h"

#include "tovrik_ui/components/core/c_selectable_surface.h"
#include "tovrik_ui/components/tiles/c_option_select_tile.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/layout/layout_box.h"

namespace tovrik {

using namespace tovrik_ui;

namespace {

QWidget *surfaceFor(const OptionSurface &option)
{
    // Copied into locals because the colour function below captures them by value and so does not
    // depend on `option` staying alive.
    const bool selected = option.selected;
    const IconSquare::Color rest = option.unselectedTint ? option.unselectedTint : [](const CustomColorScheme &s) { return s.accentGray; };
    COptionTileOptions tile;
    tile.titleStyle = COptionTitleStyleType::bold;
    // A given leading view replaces the square entirely, so `icon` and `unselectedTint` then have
    // no effect.
    tile.leading = option.leading ? option.leading()
                                  : new IconSquare(
                                        CColoredButtonType::big, [selected, rest](const CustomColorScheme &s) { return selected ? s.primaryLight : rest(s); },
                                        option.icon, [](const CustomColorScheme &s) { return s.textPrimary; });
    if (option.subtitleSpan)
        tile.subtitleSpan = option.subtitleSpan;
    else
        tile.subtitle = option.subtitle;
    // The check mark wins over trailingIcon; an option with both shows the icon only while not
    // selected.
    if (option.checkWhenSelected && selected)
        tile.trailing = new IconGlyph(CIcons::checkBold, 24, [](const CustomColorScheme &s) { return s.textPrimary; });
    else if (option.trailingIcon)
        tile.trailing = new IconGlyph(*option.trailingIcon, 24, [](const CustomColorScheme &s) { return s.textTertiary; });
    auto *surface = new CSelectableSurface(selected, option.onTap, new COptionTile(option.title, std::move(tile)), CSurfaceType::elevated);
    surface->setObjectName(option.objectName);
    return surface;
}

} // namespace

OptionSurfaceList::OptionSurfaceList(const QList<OptionSurface> &options, QWidget *parent) : QWidget(parent)
{
    QList<LayoutItem> surfaces;
    for (const OptionSurface &option : options)
        surfaces << surfaceFor(option);
    Column(surfaces).spacing(gap).attachTo(this);
}

} // namespace tovrik
