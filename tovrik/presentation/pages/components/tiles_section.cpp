/*
 * Builds the gallery's tile samples and keeps the switches on the sailboat tiles in step. The
 * helpers above the constructor make single tiles, buttons and surfaces; the constructor combines
 * them and wraps those that need a plain colour from the scheme in a SchemeBuiltView. Each
 * sailboat tile registers its switch in m_switches and starts from m_on, and a tap on any of them
 * goes through setSwitches(), which updates the value and then the registered switches. Since a
 * scheme view can build its tiles again, that list may hold entries whose switch is already gone.
 */
#include "tovrik/presentation/pages/components/control_sections.h"

#include "tovrik/presentation/pages/components/gallery_layout.h"
#include "tovrik/presentation/pages/components/scheme_built_view.h"
#include "tovrik_ui/components/buttons/c_colored_icon_button.h"
#include "tovrik_ui/components/buttons/c_colored_icon_button_with_description.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/switch/c_switch.h"
#include "tovrik_ui/components/tiles/c_icon_tile.h"
#include "tovrik_ui/components/tiles/c_option_select_tile.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/components/tiles/c_stat_row.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/utils/text_span_view.h"

namespace tovrik {

using namespace tovrik_ui;
using namespace gallery_layout;

namespace {

const char *const caseDescription = "Here is my descirpiont of the case";
const char *const boatDescription = "This will enable you to have your own boat.";

// Passed as a function, not as a colour, so a glyph can ask for its colour from the scheme and its
// tile needs no scheme view.
QColor primaryText(const CustomColorScheme &s) { return s.textPrimary; }

CSurface *surface(CSurfaceType type, QWidget *child, const QMargins &padding = {})
{
    auto *s = new CSurface(type, child);
    s->setPadding(padding);
    return s;
}

// The widget within `width` pixels, at the start of the line.
QWidget *withinWidth(QWidget *widget, int width)
{
    widget->setFixedWidth(width);
    return leftAligned(widget);
}

// A null leading or trailing widget leaves that side of the tile empty. A null subtitle leaves the
// option at its default, so text() is not called with a null pointer.
COptionTile *optionTile(const char *title, COptionTitleStyleType style, QWidget *leading, QWidget *trailing, const char *subtitle = nullptr)
{
    COptionTileOptions options;
    options.titleStyle = style;
    options.leading = leading;
    options.trailing = trailing;
    if (subtitle)
        options.subtitle = text(subtitle);
    return new COptionTile(text(title), options);
}

// The plus goes to exactly one side. Each call makes a new tile and glyph, since a widget can have
// only one parent; that is why callers repeat the call instead of reusing the result.
COptionTile *addTask(bool trailing)
{
    QWidget *plus = iconGlyph(IconData{0xE78A}, 24, primaryText);
    return optionTile("Add task", COptionTitleStyleType::bold, trailing ? nullptr : plus, trailing ? plus : nullptr);
}

// The gray is copied from s when the button is made, so callers belong inside a SchemeBuiltView.
CColoredIconButton *grayButton(const CustomColorScheme &s, char32_t icon)
{
    return new CColoredIconButton(CColoredButtonType::big, s.accentGray, IconData{icon});
}

// A coloured icon button on one of the shown scheme's accents.
CColoredIconButton *accentButton(CColoredButtonType type, const QColor CustomColorScheme::*accent, char32_t icon,
                                 std::function<void()> onTap = {})
{
    // The invalid QColor only fills the argument; the next step names the scheme member that
    // supplies the background. Such buttons can therefore stand outside a scheme view.
    auto *button = new CColoredIconButton(type, QColor(), IconData{icon}, std::move(onTap));
    button->setBackgroundFromScheme(accent);
    return button;
}

QWidget *describedButton(const QColor CustomColorScheme::*accent, char32_t icon, const char *caption)
{
    return new CColoredIconButtonWithDescription(accentButton(CColoredButtonType::large, accent, icon, nothing), text(caption), nothing);
}

// The widgets with equal free space around each.
QWidget *spacedRow(const QList<QWidget *> &widgets)
{
    // The stretches are 1 at both ends and 2 between neighbours, so every widget has one share on
    // either side. Four widgets give 1 + 2 + 2 + 2 + 1 = 8 shares: of 80 free pixels, 10 go to
    // each end and 20 to each gap, besides the fixed spacing. A single widget is centred, and an
    // empty list leaves one stretch.
    QList<LayoutItem> items{stretch(1)};
    for (int i = 0; i < widgets.size(); ++i)
        items << widgets[i] << stretch(i + 1 < widgets.size() ? 2 : 1);
    return Row(items).spacing(6).widget();
}

} // namespace

TilesSection::TilesSection() : ComponentsSection(text("Tiles"))
{
    QList<QWidget *> children;
    // Depth 0 is the house, without a subtitle; depths 1 to 3 are rooms that name their path. The
    // builder copies depth and options because it can run again long after this loop has ended.
    for (int depth = 0; depth < 4; ++depth) {
        CIconTileOptions options;
        options.subtitle = depth == 0 ? UiText() : text("House A / Room A");
        options.depth = depth;
        options.surfaceType = CSurfaceType::elevated;
        children << (new SchemeBuiltView([depth, options](const CustomColorScheme &s) -> QWidget * {
                        return new CIconTile(depth == 0 ? text("House A") : text("Room A"), IconData{0xE2C2}, s.green, options);
                    }))->passingShadows();
    }

    // Tiles on the scheme's gray are built again with the scheme.
    children << new SchemeBuiltView([](const CustomColorScheme &s) -> QWidget * {
        return surface(CSurfaceType::elevated,
                       optionTile("Modification", COptionTitleStyleType::bold, grayButton(s, 0xE3AE), nullptr, caseDescription));
    });
    // No scheme view is needed here: both the button background and the glyph colour are looked up
    // through the scheme.
    children << surface(CSurfaceType::selected,
                        optionTile("Modification", COptionTitleStyleType::bold,
                                   accentButton(CColoredButtonType::big, &CustomColorScheme::primaryLight, 0xE3AE),
                                   iconGlyph(IconData{0xE182}, 24, primaryText), caseDescription));

    // Covers the four combinations of selected or not, with and without a description.
    children << new COptionSelectTile(text("My Title"), IconData{0xE3AA}, true) << new COptionSelectTile(text("My Title"), IconData{0xE3AA}, false)
             << new COptionSelectTile(text("My Title"), IconData{0xE3AA}, true, text(caseDescription))
             << new COptionSelectTile(text("My Title"), IconData{0xE3AA}, false, text(caseDescription));

    // These builders capture the section because sailboat() reads m_on and adds to m_switches each
    // time they run, so a rebuilt tile shows the current value.
    children << new SchemeBuiltView([this](const CustomColorScheme &s) { return sailboat(s, 0xE012); })
             << new SchemeBuiltView([this](const CustomColorScheme &s) { return sailboat(s, 0xE78A); });

    // The third tile repeats the second in 200 pixels, to show the layout when space is short.
    children << addTask(false) << addTask(true) << withinWidth(addTask(true), 200);

    children << new SchemeBuiltView([this](const CustomColorScheme &s) -> QWidget * {
        auto *system = TextSpanView::plain(text("System"), [](const CustomColorScheme &c) { return c.textStyles.bold14Primary(); });
        return surface(CSurfaceType::card,
                       Column{sailboat(s, 0xE012), sailboat(s, 0xE78A),
                                 optionTile("Theme", COptionTitleStyleType::bold, grayButton(s, 0xE6C8), system, boatDescription)}.widget());
    });

    children << withinWidth(surface(CSurfaceType::card, Column{addTask(true), addTask(true)}.widget()), 200)
             << withinWidth(surface(CSurfaceType::card, Column{addTask(false), addTask(false)}.widget()), 200);

    QList<QWidget *> boats;
    for (int i = 0; i < 4; ++i)
        boats << optionTile("Sailboat", COptionTitleStyleType::regular, nullptr, iconGlyph(IconData{0xE78A}, 24, primaryText));
    children << surface(CSurfaceType::card,
                        Column{spacedRow({describedButton(&CustomColorScheme::green, 0xE30C, "Search"), describedButton(&CustomColorScheme::red, 0xE4A8, "Delete"),
                                             describedButton(&CustomColorScheme::orange, 0xE06C, "Postpone"), describedButton(&CustomColorScheme::purple, 0xE478, "Tags")}),
                                  surface(CSurfaceType::elevated, Column(boats).widget()),
                                  surface(CSurfaceType::elevated,
                                          optionTile("More", COptionTitleStyleType::regular, nullptr, iconGlyph(IconData{0xE208}, 24, primaryText)))}.spacing(32).widget(),
                        QMargins(16, 32, 16, 32));

    // The empty action in the last row only fills its place so that the final argument can be
    // given.
    children << (new SchemeBuiltView([](const CustomColorScheme &s) -> QWidget * {
                    return surface(CSurfaceType::card, Column{new CStatRow(IconData{0xE390}, s.green, text("Total Items"), 42),
                                                              new CStatRow(IconData{0xE316}, s.orange, text("Locations"), 8, nothing),
                                                              new CStatRow(IconData{0xE4E0}, s.red, text("Expiring"), 0, {}, true)}
                                                           .widget());
                }))->passingShadows();
    setChildren(children);
}

// A "Sailboat" tile whose switch shows the section's shared state.
COptionTile *TilesSection::sailboat(const CustomColorScheme &s, char32_t icon)
{
    // The switch does not change the others itself; it reports to setSwitches(), which reaches all
    // registered ones, including this one.
    auto *toggle = new CSwitch(m_on, [this](bool on) { setSwitches(on); });
    m_switches << toggle;
    return optionTile("Sailboat", COptionTitleStyleType::bold, grayButton(s, icon), toggle, boatDescription);
}

void TilesSection::setSwitches(bool on)
{
    // Stored first, so that a tile built from now on starts with the new value.
    m_on = on;
    // Drops the entries whose switch was deleted, for instance by a rebuild; the loop below calls
    // through each remaining pointer without a check. It also keeps the list from growing with
    // every rebuild.
    m_switches.removeAll(nullptr);
    for (CSwitch *toggle : std::as_const(m_switches))
        toggle->setValue(on);
}

// Being const, this skips dead entries instead of removing them. isVisible() is true only when all
// ancestors are shown too, so the result is empty while the section is hidden. The pointers are
// plain ones and may dangle once a scheme view has rebuilt its tiles.
QList<CSwitch *> TilesSection::switches() const
{
    QList<CSwitch *> shown;
    for (const QPointer<CSwitch> &toggle : m_switches)
        if (toggle && toggle->isVisible())
            shown << toggle;
    return shown;
}

} // namespace tovrik
