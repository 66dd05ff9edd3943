/*
 * Builds the navigation samples: two app bars, a bottom bar, and expanded and collapsed navigation
 * items on elevated surfaces. The bottom bar's items and the expanded items are kept in member
 * lists, and a tap passes the item's index to a select method that updates the whole list. The
 * collapsed items are in neither list, so their selection is fixed.
 */
#include "tovrik/presentation/pages/components/control_sections.h"

#include "tovrik/presentation/pages/components/gallery_layout.h"
#include "tovrik/presentation/pages/components/scheme_built_view.h"
#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/navigation/c_app_bar.h"
#include "tovrik_ui/components/navigation/c_bottom_navbar.h"
#include "tovrik_ui/components/navigation/c_bottom_navbar_item.h"
#include "tovrik_ui/components/navigation/c_nav_item.h"
#include "tovrik_ui/layout/layout_box.h"

namespace tovrik {

using namespace tovrik_ui;
using namespace gallery_layout;

namespace {

CSurface *elevatedWith(QWidget *child)
{
    auto *surface = new CSurface(CSurfaceType::elevated, child);
    surface->setPadding(QMargins(8, 8, 8, 8));
    return surface;
}

} // namespace

NavigationSection::NavigationSection() : ComponentsSection(text("Navigation"))
{
    const QMargins twelve(12, 12, 12, 12);
    auto *plain = new CAppBar({.title = text("My Title")});
    // The search icon is in the scheme's tertiary text colour.
    auto *full = new SchemeBuiltView([twelve](const CustomColorScheme &s) -> QWidget * {
        // The icon button takes a colour value, so the bar is made by a builder that receives the
        // scheme. The margins are captured by copy because the builder may run after the
        // constructor has returned.
        return new CAppBar({.title = text("My Title"),
                            .leading = new CIconButton(IconData{0xE2F0}, {}, CIconButtonSize::medium, twelve),
                            .actions = {new CIconButton(IconData{0xE30C}, {}, CIconButtonSize::medium, twelve, s.textTertiary)}});
    });

    const QList<char32_t> barIcons{0xE2F2, 0xEBB6, 0xE0CE, 0xE208};
    // The index is captured by value, so each item keeps its own after the loop moves on. The
    // first item starts selected, and the selected icon is the same glyph in the filled style.
    for (int i = 0; i < barIcons.size(); ++i)
        m_barItems << new CBottomNavbarItem({.icon = IconData{barIcons[i]},
                                             .selectedIcon = IconData{barIcons[i], CIconStyle::fill},
                                             .selected = i == 0,
                                             .disabled = false,
                                             .onTap = [this, i] { selectBarItem(i); }});

    const QList<std::tuple<const char *, char32_t, CAccentColor>> entries{
        {"Dashboard", 0xE2C2, CAccentColor::primary}, {"Items", 0xE390, CAccentColor::green}, {"Settings", 0xE270, CAccentColor::gray}};
    for (int i = 0; i < entries.size(); ++i) {
        const auto &[label, icon, accent] = entries[i];
        m_navItems << new CNavItem({.label = text(label), .icon = IconData{icon}, .accentColor = accent,
                                    .onTap = [this, i] { selectNavItem(i); }, .selected = i == 0, .collapsed = false});
    }
    // A list of CNavItem pointers does not convert to a list of QWidget pointers, so it is copied
    // element by element.
    QWidget *column = Column(QList<QWidget *>(m_navItems.begin(), m_navItems.end())).widget();

    const auto nothing = [] {};
    QWidget *collapsed = gallery_layout::rowOf(
        {new CNavItem({.label = text("Dashboard"), .icon = IconData{0xE2C2}, .accentColor = CAccentColor::primary, .onTap = nothing,
                       .selected = true, .collapsed = true}),
         new CNavItem({.label = text("Items"), .icon = IconData{0xE390}, .accentColor = CAccentColor::green, .onTap = nothing,
                       .selected = false, .collapsed = true})},
        0, false);

    setChildren({plain, full, new CBottomNavbar(m_barItems), elevatedWith(column), elevatedWith(collapsed)});
}

void NavigationSection::selectBarItem(int index)
{
    // Sets each item, not just the tapped one, which clears the previous selection without having
    // to remember it.
    for (int i = 0; i < m_barItems.size(); ++i)
        m_barItems[i]->setSelected(i == index);
}

void NavigationSection::selectNavItem(int index)
{
    // Same rule as for the bottom bar: exactly the item at index ends up selected.
    for (int i = 0; i < m_navItems.size(); ++i)
        m_navItems[i]->setSelected(i == index);
}

} // namespace tovrik
