/*
 * Lays out sample tiles, text components and spinners in their main variants and takes one picture
 * of each group. The tests here state no expectations of their own: their result is the picture
 * from shoot(). Each test mounts its widgets one after another, moves the clock by a fixed step
 * and then shoots. Callbacks are empty, since they are given only so that a widget appears in the
 * form it has with an action.
 */
#include "../sample_icons.h"
#include "support/screen/screen_test.h"

#include "tovrik_ui/components/buttons/c_colored_icon_button.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/feedback/c_loading_indicator.h"
#include "tovrik_ui/components/switch/c_switch.h"
#include "tovrik_ui/components/text/abc_point.h"
#include "tovrik_ui/components/text/bullet_point.h"
#include "tovrik_ui/components/text/c_icon_bullet_list.h"
#include "tovrik_ui/components/text/c_icon_label.h"
#include "tovrik_ui/components/text/c_section_title.h"
#include "tovrik_ui/components/tiles/c_icon_tile.h"
#include "tovrik_ui/components/tiles/c_option_select_tile.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/components/tiles/c_stat_row.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace sample_icons;
using namespace tovrik_ui;

namespace {

class TilesScreenshotTest : public testsupport::ScreenTest {
protected:
    // A surface of `type` holding `rows` in a column.
    static CSurface *surfaceOf(CSurfaceType type, QList<QWidget *> rows)
    {
        // The rows arrive without a parent. Adding them to the layout installed on this column
        // makes the column their parent, and the column in turn is handed to the surface.
        auto *column = new QWidget;
        auto *layout = new QVBoxLayout(column);
        // No margins and no spacing, so the rows touch each other and the column's edges, and the
        // picture shows only the space the rows bring themselves.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        for (QWidget *row : rows)
            layout->addWidget(row);
        return new CSurface(type, column);
    }
    // The gray is read from the light scheme when the button is built, whichever scheme the host
    // shows.
    static QWidget *grayButton(IconData icon)
    {
        return new CColoredIconButton(CColoredButtonType::big, lightColorScheme().accentGray, icon);
    }
};

TEST_F(TilesScreenshotTest, Tiles)
{
    host().column()->setSpacing(10);
    mount(new CIconTile(QStringLiteral("House A"), house, green, {.surfaceType = CSurfaceType::elevated}), 440);
    // Title, subtitle and icon stay the same for depths 1 to 3, so any difference between these
    // tiles comes from the depth alone. The tile above leaves the depth at its default.
    for (int depth = 1; depth <= 3; ++depth)
        mount(new CIconTile(QStringLiteral("Room A"), house, green,
                            {.subtitle = QStringLiteral("House A / Room A"), .depth = depth, .surfaceType = CSurfaceType::elevated}));
    // The tags in the title are deliberate: a title is plain text, so the picture must show them
    // as typed and not a bold word. Designated initialisers have to follow the order in which the
    // options are declared; those left out keep their defaults.
    mount(new CIconTile(QStringLiteral("<b>Box</b>"), CIcons::package, green,
                        {.subtitle = QStringLiteral("Selected, with its plain-text title"), .selected = true, .onTap = [] {}}));
    // Selected and clearable together, with a handler for clearing in place of one for tapping.
    mount(new CIconTile(QStringLiteral("Kitchen"), house, QColor::fromRgba(0xFFE49329),
                        {.selected = true, .mode = CIconTileMode::clearable, .onClear = [] {}}));
    // Shown in its expanded state, which goes with the expandable mode.
    mount(new CIconTile(QStringLiteral("Tools"), house, QColor::fromRgba(0xFFEA4691),
                        {.surfaceType = CSurfaceType::elevated, .mode = CIconTileMode::expandable, .expanded = true}));
    // The same tile with its flag on and off; the second also goes without a description.
    mount(new COptionSelectTile(QStringLiteral("My Title"), pencil, true, QStringLiteral("Here is my description of the case")));
    mount(new COptionSelectTile(QStringLiteral("My Title"), pencil, false));
    // The switch starts on. Its callback drops the new value, so this variable stays true.
    bool on = true;
    // Two option tiles on one card, one ending in a control and one in a text. The text's style
    // comes from a function of the scheme, so its colour is not fixed here.
    mount(surfaceOf(CSurfaceType::card,
                    {new COptionTile(QStringLiteral("Sailboat"), {.leading = grayButton(armchair), .trailing = new CSwitch(on, [](bool) {}),
                                                                 .subtitle = QStringLiteral("This will enable you to have your own boat.")}),
                     new COptionTile(QStringLiteral("Theme"),
                                     {.leading = grayButton(palette),
                                      .trailing = TextSpanView::plain(QStringLiteral("System"), [](const CustomColorScheme &s) { return AppTextStyles::bold14().copyWith(s.textPrimary); }),
                                      .subtitle = QStringLiteral("This will enable you to have your own boat.")})}));
    // Three variants in one card: a row without an action, a row with one, and a row with a count
    // of zero and the extra flag set.
    mount(surfaceOf(CSurfaceType::card,
                    {new CStatRow(CIcons::package, green, QStringLiteral("Total Items"), 42),
                     new CStatRow(CIcons::mapPin, QColor::fromRgba(0xFFE49329), QStringLiteral("Locations"), 8, [] {}),
                     new CStatRow(CIcons::warning, QColor::fromRgba(0xFFCD4266), QStringLiteral("Expiring"), 0, [] {}, true)}));
    advance(200);
    shoot(QStringLiteral("tiles"));
}

TEST_F(TilesScreenshotTest, TextComponentsAndSpinners)
{
    mount(new CSectionTitle(QStringLiteral("žluté")), 440);
    // Long enough to show how a lettered text behaves when it needs more than a short line.
    mount(new AbcPoint(QStringLiteral("a."), QStringLiteral("Choose a CSV file with one item on each line, its header naming the columns.")));
    // The plain text is empty here, so the whole sentence comes from the span function.
    mount(new AbcPoint(QStringLiteral("b."), {}, [](const CustomColorScheme &s) {
        // The outer span leaves its style unset and holds two children, of which only the first is
        // bold. Read in order they give "Check the preview before importing."
        return TextSpan{QStringLiteral("Check the "), {}, {s.textStyles.bold14PrimaryTextSpan(QStringLiteral("preview")), TextSpan{QStringLiteral(" before importing."), {}, {}}}};
    }));
    mount(new BulletPoint(QStringLiteral("Items keep their codes and labels.")));
    mount(new BulletPoint(QStringLiteral("A bullet with a longer text that wraps onto a second line in the width it is given.")));
    // A short row and a long one, to show the icon's place beside a single line and beside longer
    // text.
    mount(new CIconBulletList({{CIcons::check, QStringLiteral("Works offline")}, {CIcons::check, QStringLiteral("Synchronises when it can, across every device of the organisation")}},
                              green));
    mount(new CIconLabel(CIcons::tag, QStringLiteral("Label with an icon")));
    // The colour is a fixed value, while the label's style is a function of the scheme and
    // replaces the default style of the row above.
    mount(new CIconLabel(CIcons::tag, QStringLiteral("Orange, regular"), QColor::fromRgba(0xFFE49329),
                         [](const CustomColorScheme &s) { return s.textStyles.regular14Primary(); }));
    // The three sizes, 16, 20 and 48 pixels, stand side by side and are centred on one line, so
    // they can be compared directly.
    auto *spinners = new QWidget;
    auto *row = new QHBoxLayout(spinners);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(24);
    row->addWidget(new CLoadingIndicator(CLoadingIndicatorSize::small), 0, Qt::AlignVCenter);
    row->addWidget(new CLoadingIndicator(CLoadingIndicatorSize::medium), 0, Qt::AlignVCenter);
    row->addWidget(new CLoadingIndicator(CLoadingIndicatorSize::large), 0, Qt::AlignVCenter);
    // Takes up the width that is left over, which keeps the spinners together at the left with 24
    // pixels between them.
    row->addStretch();
    mount(spinners);
    // The arcs follow the animation clock, so a fixed step catches the spinners partway through a
    // turn instead of at the short arc they start with.
    advance(400);
    shoot(QStringLiteral("tiles_text"));
}

} // namespace
