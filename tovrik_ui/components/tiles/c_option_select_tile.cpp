/*
 * Assembles a COptionTile with an icon square and a checkmark, and places it on a surface.
 * m_selected is the shared state: the surface type and the checkmark's visibility are pushed on a
 * change, while the square's colour function reads it when called.
 */
#include "tovrik_ui/components/tiles/c_option_select_tile.h"

#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/components/tiles/icon_square.h"
#include "tovrik_ui/constants/c_icons.h"

namespace tovrik_ui {

COptionSelectTile::COptionSelectTile(const UiText &title, IconData icon, bool selected, const UiText &subtitle, QWidget *parent)
    : CSurface(selected ? CSurfaceType::selected : CSurfaceType::elevated, nullptr, parent), m_selected(selected)
{
    m_square = new IconSquare(
        CColoredButtonType::big, [this](const CustomColorScheme &s) { return m_selected ? s.primaryLight : s.accentGray; }, icon,
        [](const CustomColorScheme &s) { return s.textPrimary; });
    m_check = new IconGlyph(CIcons::checkBold, 24, [](const CustomColorScheme &s) { return s.textPrimary; });
    COptionTileOptions options;
    options.titleStyle = COptionTitleStyleType::bold;
    options.leading = m_square;
    options.trailing = m_check;
    options.subtitle = subtitle;
    m_tile = new COptionTile(title, std::move(options));
    // Qt shows a widget without a parent as its own window, so visibility is set after the
    // checkmark was handed to the tile.
    m_check->setVisible(selected);
    setChild(m_tile);
}

void COptionSelectTile::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    setType(selected ? CSurfaceType::selected : CSurfaceType::elevated);
    m_check->setVisible(selected);
    // The colour function already sees the new m_selected; the square just needs a repaint.
    m_square->update();
}

} // namespace tovrik_ui
