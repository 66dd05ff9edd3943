/*
 * Pins down the theme layer: the colour values of both schemes, their tints and label palette, how
 * a widget finds its theme, how palettes and pop-up menus follow a scheme switch, the text styles,
 * and the bundled fonts. Value checks compare against tables of literal ARGB numbers, so a changed
 * colour has to be changed here too. The theme tests build a host with its own theme, put widgets
 * into it, call setScheme() and read the result from the widgets. Where timing matters a manual
 * clock replaces real time, and where drawing matters a menu is rendered and its pixels are
 * measured.
 */
#include "support/screen/themed_host.h"
#include "support/screenshot.h"

#include "tovrik_ui/animation/manual_animation_clock.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/constants/k.h"
#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/theme/font_loader.h"
#include "tovrik_ui/theme/text_styles.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QRawFont>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

using namespace tovrik_ui;

namespace {

// One colour field with its expected value in each scheme. The values are written as 0xAARRGGBB,
// so 0x33FFFFFF is white at one fifth opacity.
struct SchemeRow {
    const char *field;
    // A pointer to the member, not a colour: applied to either scheme with .* it lets one row
    // check the same field in both.
    const QColor CustomColorScheme::*member;
    QRgb light;
    QRgb dark;
};

// Every colour of both schemes, in declaration order.
const SchemeRow schemeTable[] = {
    {"background", &CustomColorScheme::background, 0xFFEFF2F6, 0xFF1E1E26},
    {"sheetBackground", &CustomColorScheme::sheetBackground, 0xFFEFF2F6, 0xFF282937},
    {"surfaceCard", &CustomColorScheme::surfaceCard, 0xFFFFFFFF, 0xFF282937},
    {"surfaceInput", &CustomColorScheme::surfaceInput, 0xFFFFFFFF, 0xFF313243},
    {"surfaceElevated", &CustomColorScheme::surfaceElevated, 0xFFFFFFFF, 0xFF3A3B4F},
    {"surfaceElevated2", &CustomColorScheme::surfaceElevated2, 0xFFFFFFFF, 0xFF45465E},
    {"surfaceSubtle", &CustomColorScheme::surfaceSubtle, 0xFFF0F1FE, 0xFF24242D},
    {"textPrimary", &CustomColorScheme::textPrimary, 0xFF0F0F1B, 0xFFFFFFFF},
    {"textSecondary", &CustomColorScheme::textSecondary, 0xFF242830, 0xCCFFFFFF},
    {"textTertiary", &CustomColorScheme::textTertiary, 0xFF515663, 0x99FFFFFF},
    {"textDisabled", &CustomColorScheme::textDisabled, 0xFF86868B, 0x66FFFFFF},
    {"primary", &CustomColorScheme::primary, 0xFF5155D1, 0xFF5155D1},
    {"primaryLight", &CustomColorScheme::primaryLight, 0xFF8E92FE, 0xFF8E92FE},
    {"primaryDark", &CustomColorScheme::primaryDark, 0xFF3C40AF, 0xFF3C40AF},
    {"onPrimary", &CustomColorScheme::onPrimary, 0xFFFFFFFF, 0xFFFFFFFF},
    {"orange", &CustomColorScheme::orange, 0xFFE49329, 0xFFE49329},
    {"coral", &CustomColorScheme::coral, 0xFFE6905E, 0xFFE6905E},
    {"purple", &CustomColorScheme::purple, 0xFFEA4691, 0xFFEA4691},
    {"violet", &CustomColorScheme::violet, 0xFFBC3FF8, 0xFFBC3FF8},
    {"green", &CustomColorScheme::green, 0xFF42AF8B, 0xFF42AF8B},
    {"lime", &CustomColorScheme::lime, 0xFF30D560, 0xFF30D560},
    {"yellow", &CustomColorScheme::yellow, 0xFFF9DA47, 0xFFF9DA47},
    {"red", &CustomColorScheme::red, 0xFFCD4266, 0xFFCD4266},
    {"accent", &CustomColorScheme::accent, 0xFF7C7FF2, 0xFF5155D1},
    {"accentGray", &CustomColorScheme::accentGray, 0xFF9CA3AF, 0xFF5A5A6C},
    {"skeletonBase", &CustomColorScheme::skeletonBase, 0x33000000, 0x33FFFFFF},
    {"skeletonHighlight", &CustomColorScheme::skeletonHighlight, 0x66000000, 0x99FFFFFF},
    {"error", &CustomColorScheme::error, 0xFFCD4266, 0xFFCD4266},
    {"warning", &CustomColorScheme::warning, 0xFFE49329, 0xFFE49329},
    {"success", &CustomColorScheme::success, 0xFF42AF8B, 0xFF42AF8B},
    {"info", &CustomColorScheme::info, 0xFF5155D1, 0xFF5155D1},
    {"divider", &CustomColorScheme::divider, 0xFFC6CAD2, 0x33FFFFFF},
    {"border", &CustomColorScheme::border, 0xFFB7B9BC, 0x66FFFFFF},
    {"borderSelected", &CustomColorScheme::borderSelected, 0xFF000000, 0xFF5155D1},
    {"overlay", &CustomColorScheme::overlay, 0x33000000, 0x99000000},
    {"shadow", &CustomColorScheme::shadow, 0x1A000000, 0xFF000000},
};

} // namespace

TEST(ColorSchemes, EveryColourOfBothSchemes)
{
    // The loop can only check rows that exist, so the count guards against a lost one. A new
    // scheme colour needs a row above and a higher number here.
    EXPECT_EQ(std::size(schemeTable), 36u);
    for (const SchemeRow &row : schemeTable) {
        // The field name goes into the message because a failed comparison of two numbers would
        // not tell which row it came from.
        EXPECT_EQ((lightColorScheme().*(row.member)).rgba(), row.light) << "light " << row.field;
        EXPECT_EQ((darkColorScheme().*(row.member)).rgba(), row.dark) << "dark " << row.field;
    }
    EXPECT_EQ(lightColorScheme().brightness, Brightness::light);
    EXPECT_EQ(darkColorScheme().brightness, Brightness::dark);
    // The schemes are shared singletons.
    EXPECT_EQ(&lightColorScheme(), &lightColorScheme());
}

TEST(ColorSchemes, TintsKeepTheChannelsAndSetTheAlpha)
{
    // Dark tints are listed for 30 percent only.
    struct Row {
        CAccentColor accent;
        QRgb light10, light20, light30, dark30;
    };
    // The first byte is the opacity scaled to 255 and rounded: 10 percent is 25.5, so 26 or 0x1A;
    // 20 percent is 51 or 0x33; 30 percent is 76.5, so 77 or 0x4D. The other three bytes are the
    // accent unchanged. Gray is the one row whose light and dark tints differ, as its base colour
    // differs between the schemes.
    const Row rows[] = {
        {CAccentColor::green, 0x1A42AF8B, 0x3342AF8B, 0x4D42AF8B, 0x4D42AF8B},
        {CAccentColor::orange, 0x1AE49329, 0x33E49329, 0x4DE49329, 0x4DE49329},
        {CAccentColor::red, 0x1ACD4266, 0x33CD4266, 0x4DCD4266, 0x4DCD4266},
        {CAccentColor::yellow, 0x1AF9DA47, 0x33F9DA47, 0x4DF9DA47, 0x4DF9DA47},
        {CAccentColor::primary, 0x1A5155D1, 0x335155D1, 0x4D5155D1, 0x4D5155D1},
        {CAccentColor::purple, 0x1AEA4691, 0x33EA4691, 0x4DEA4691, 0x4DEA4691},
        {CAccentColor::primaryLight, 0x1A8E92FE, 0x338E92FE, 0x4D8E92FE, 0x4D8E92FE},
        {CAccentColor::primaryDark, 0x1A3C40AF, 0x333C40AF, 0x4D3C40AF, 0x4D3C40AF},
        {CAccentColor::gray, 0x1A9CA3AF, 0x339CA3AF, 0x4D9CA3AF, 0x4D5A5A6C},
    };
    const CustomColorScheme &light = lightColorScheme(), &dark = darkColorScheme();
    for (const Row &r : rows) {
        EXPECT_EQ(light.accentTint10For(r.accent).rgba(), r.light10) << int(r.accent);
        EXPECT_EQ(light.accentTint20For(r.accent).rgba(), r.light20) << int(r.accent);
        EXPECT_EQ(light.accentTint30For(r.accent).rgba(), r.light30) << int(r.accent);
        EXPECT_EQ(dark.accentTint30For(r.accent).rgba(), r.dark30) << int(r.accent);
    }
    // The named shortcuts must agree with the lookup by accent: this value is also the 10 percent
    // entry of the red row.
    EXPECT_EQ(dark.redTint10().rgba(), 0x1ACD4266u);
    EXPECT_EQ(light.accentGrayTint20().rgba(), 0x339CA3AFu);
    EXPECT_EQ(dark.accentGrayTint20().rgba(), 0x335A5A6Cu);
    EXPECT_EQ(light.greenTint30().rgba(), 0x4D42AF8Bu);
    EXPECT_EQ(light.primaryDarkTint10().rgba(), 0x1A3C40AFu);
}

TEST(ColorSchemes, LabelPaletteEndsWithTheSchemesAccentAndGray)
{
    const QList<QColor> light = lightColorScheme().accentColors();
    const QList<QColor> dark = darkColorScheme().accentColors();
    // Stops the test if the size is wrong, because the light list is indexed up to 9 below.
    ASSERT_EQ(light.size(), 10);
    // The first eight entries are the same in both schemes and run from orange to red in the order
    // of the scheme table.
    const QRgb fixed[] = {0xFFE49329, 0xFFE6905E, 0xFFEA4691, 0xFFBC3FF8, 0xFF42AF8B, 0xFF30D560, 0xFFF9DA47, 0xFFCD4266};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(light[i].rgba(), fixed[i]);
        EXPECT_EQ(dark[i].rgba(), fixed[i]);
    }
    // Entries 8 and 9 are the scheme's own accent and accentGray, the two places where the light
    // and dark palettes part.
    EXPECT_EQ(light[8].rgba(), 0xFF7C7FF2u);
    EXPECT_EQ(dark[8].rgba(), 0xFF5155D1u);
    EXPECT_EQ(light[9].rgba(), 0xFF9CA3AFu);
    EXPECT_EQ(dark[9].rgba(), 0xFF5A5A6Cu);
    EXPECT_EQ(K::navBarHeight2XLarge, 144);
}

TEST(AppThemeHolder, NearestThemeWinsAndOnlyAnotherSchemeNotifies)
{
    testsupport::ThemedHost host(lightColorScheme());
    // The leaf has no theme of its own and sits below inner, so its theme is looked up through its
    // ancestors.
    auto *inner = new QWidget;
    auto *leaf = new QWidget(inner);
    host.add(inner);
    EXPECT_EQ(&AppTheme::of(leaf), &lightColorScheme());
    // Puts a second theme between the leaf and the host: the leaf now reads dark, while the host,
    // above that point, still reads light.
    AppTheme *nested = AppTheme::install(inner, darkColorScheme());
    EXPECT_EQ(&AppTheme::of(leaf), &darkColorScheme());
    EXPECT_EQ(&AppTheme::of(&host), &lightColorScheme());

    // Listens to the host's theme alone; the nested one is not counted.
    QSignalSpy changed(&host.theme(), &AppTheme::changed);
    host.theme().setScheme(lightColorScheme()); // same object: nothing to redraw
    EXPECT_EQ(changed.count(), 0);
    host.theme().setScheme(darkColorScheme());
    EXPECT_EQ(changed.count(), 1);
    // Read straight after the switch, with no transition set in this test: the window colour is
    // already the dark background.
    EXPECT_EQ(host.palette().color(QPalette::Window).rgba(), 0xFF1E1E26u);
    Q_UNUSED(nested);
}

// The toolkit's own controls pass to another scheme linearly over the transition, on the
// animation clock, while the scheme that kit components read changes at once; a switch during a
// switch starts from the colours shown.
TEST(AppThemeHolder, ThePaletteFollowsASchemeSwitchOverItsTransition)
{
    // The clock is put in place before the host is built and, being declared first, outlives it.
    // Time then moves only through advance(), which makes the colours in between exact to test.
    ManualAnimationClock clock;
    ScopedAnimationClock scope(&clock);
    testsupport::ThemedHost host(lightColorScheme());
    auto *edit = host.add(new QLineEdit(QStringLiteral("Vrtačka")));
    // Reads the line edit's palette, not the host's, so it also shows that the colours reach a
    // child control.
    const auto window = [&] { return edit->palette().color(QPalette::Window); };
    const QColor light = lightColorScheme().background, dark = darkColorScheme().background;
    host.theme().setPaletteTransition(200);

    host.theme().setScheme(darkColorScheme());
    EXPECT_EQ(&AppTheme::of(edit), &darkColorScheme());
    // No time has passed yet: the scheme is already dark, but the palette still shows its starting
    // colour.
    EXPECT_EQ(window(), light);
    clock.advance(100);
    // Halfway through 200. Red goes from 239 to 30, so about 134.5 is due here. The tolerance of
    // 0.01 is some 2.5 steps of an 8-bit channel and absorbs rounding.
    EXPECT_NEAR(window().redF(), (light.redF() + dark.redF()) / 2, 0.01);
    EXPECT_NEAR(window().blueF(), (light.blueF() + dark.blueF()) / 2, 0.01);
    clock.advance(50);
    // Taken at 150 of 200, three quarters of the way to dark, to compare with the colour right
    // after the switch back.
    const QColor shown = window();
    host.theme().setScheme(lightColorScheme());
    EXPECT_EQ(window(), shown);
    // The way back lasts the full 200 again, although it started from a colour in between.
    clock.advance(200);
    EXPECT_EQ(window(), light);

    // With a transition of zero the palette has to arrive within setScheme() itself, with no clock
    // step.
    host.theme().setPaletteTransition(0);
    host.theme().setScheme(darkColorScheme());
    EXPECT_EQ(window(), dark);
}

// A text field's menu is a window of its own: it shows in the palette of the tree it opens from,
// in dark as in light.
TEST(AppThemeHolder, PopUpMenusTakeTheirTreesPalette)
{
    testsupport::ThemedHost host(darkColorScheme());
    auto *edit = host.add(new QLineEdit(QStringLiteral("Vrtačka")));
    host.show();
    for (const CustomColorScheme *scheme : {&darkColorScheme(), &lightColorScheme()}) {
        host.theme().setScheme(*scheme);
        // The caller owns the menu that createStandardContextMenu() returns. A new one is made for
        // each scheme, so each is checked as it looks when opened.
        std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
        // popup() returns at once, where exec() would wait for the menu to close. The menu is a
        // window, so the point below the field is given in screen coordinates.
        menu->popup(edit->mapToGlobal(QPoint(0, edit->height())));
        EXPECT_EQ(menu->palette().color(QPalette::Window), scheme->background);
        EXPECT_EQ(menu->palette().color(QPalette::WindowText), edit->palette().color(QPalette::WindowText));
        menu->close();
    }
}

// How far a pixel's colour lies from `fill` (the largest difference of one channel).
int distance(QColor pixel, QColor fill)
{
    // Alpha is left out. For example, white against a fill of (40, 41, 55) gives differences of
    // 215, 214 and 200, so the result is 215.
    return std::max({std::abs(pixel.red() - fill.red()), std::abs(pixel.green() - fill.green()), std::abs(pixel.blue() - fill.blue())});
}

// The strongest ink of a menu entry: its pixel farthest from the menu's fill.
int inkOf(const QImage &menu, const QRect &entry, QColor fill)
{
    // Stays 0 for an entry that shows nothing but the fill.
    int ink = 0;
    // bottom() and right() of a QRect are the last row and column inside it, hence <= in both
    // loops.
    for (int y = entry.top(); y <= entry.bottom(); ++y)
        for (int x = entry.left(); x <= entry.right(); ++x)
            ink = std::max(ink, distance(menu.pixelColor(x, y), fill));
    return ink;
}

// `top` (with its alpha) over the opaque `below`.
QColor over(QColor top, QColor below)
{
    // Mixes each channel by the alpha and returns an opaque colour. White at 0x66, an alpha of
    // 0.4, over a red of 40 gives 255 * 0.4 + 40 * 0.6 = 126.
    const qreal a = top.alphaF();
    return QColor::fromRgbF(top.redF() * a + below.redF() * (1 - a), top.greenF() * a + below.greenF() * (1 - a),
                            top.blueF() * a + below.blueF() * (1 - a));
}

// The entries of a text field's menu that do nothing (Undo, Cut, Copy… on an empty field) are
// drawn in the scheme's disabled text colour alone, with no lighter copy beside them, and the
// others in its primary one: in dark as in light.
TEST(AppThemeHolder, PopUpMenusDrawDisabledEntriesDimmed)
{
    testsupport::ThemedHost host(darkColorScheme());
    // Left empty on purpose: with nothing to undo, cut or copy, the menu has disabled entries to
    // look at.
    auto *edit = host.add(new QLineEdit);
    host.show();
    QGuiApplication::clipboard()->setText(QStringLiteral("Vrtačka")); // Paste stays enabled
    for (const CustomColorScheme *scheme : {&darkColorScheme(), &lightColorScheme()}) {
        SCOPED_TRACE(scheme->isDark() ? "dark" : "light");
        host.theme().setScheme(*scheme);
        std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
        menu->popup(edit->mapToGlobal(QPoint(0, edit->height())));
        // The entries' rectangles are used as image coordinates below, so one widget pixel has to
        // be one image pixel.
        const QImage shown = testsupport::renderScreenshot(*menu, 1);
        // The fill is sampled from the picture, near the left edge at half height and away from
        // the entries' text, so the measurement starts from what was really painted.
        const QColor fill = shown.pixelColor(1, menu->height() / 2);
        int disabled = 0, enabled = 0;
        for (QAction *action : menu->actions()) {
            // A separator has no text whose ink could be measured.
            if (action->isSeparator())
                continue;
            // The expected strength of the text on this fill. It is blended first because the dark
            // scheme's disabled colour is translucent and never appears on screen in its raw form.
            const int text = distance(over(action->isEnabled() ? scheme->textPrimary : scheme->textDisabled, fill), fill);
            const int ink = inkOf(shown, menu->actionGeometry(action), fill);
            // The upper bound catches an entry drawn too strongly or with a lighter copy beside
            // it; 6 is slack for rounding. With an expected strength of 120, ink up to 126 passes.
            EXPECT_LE(ink, text + 6) << action->text().toStdString();
            // The lower bound catches text that is too faint. Thin smoothed strokes may not reach
            // the full colour, so three quarters is enough: 90 for an expected 120.
            EXPECT_GE(ink, text * 3 / 4) << action->text().toStdString();
            // The conditional yields the counter itself, so the increment lands on the one that
            // was chosen.
            ++(action->isEnabled() ? enabled : disabled);
        }
        // Without these minimums the loop would also pass on a menu that lacked one of the two
        // kinds.
        EXPECT_GE(disabled, 5);
        EXPECT_GE(enabled, 1);
        testsupport::saveScreenshot(*menu, QStringLiteral("text-field-menu-dark-disabled"), scheme->isDark() ? QStringLiteral("dark") : QStringLiteral("light"));
        menu->close();
    }
}

TEST(TextStyles, BaseStylesAndColouredStyles)
{
    struct Row {
        TextStyle style;
        int weight;
        int size;
    };
    const Row rows[] = {{AppTextStyles::regular14(), 400, 14}, {AppTextStyles::regular16(), 400, 16},
                        {AppTextStyles::regular20(), 400, 20}, {AppTextStyles::bold14(), 700, 14},
                        {AppTextStyles::bold16(), 700, 16},    {AppTextStyles::bold20(), 700, 20},
                        {AppTextStyles::black24(), 900, 24}};
    for (const Row &r : rows) {
        EXPECT_EQ(r.style.family, "Nunito");
        EXPECT_EQ(r.style.weight, r.weight);
        EXPECT_EQ(r.style.size, r.size);
        // Base styles carry no colour; the scheme's coloured variants add it, as the comparisons
        // below show.
        EXPECT_FALSE(r.style.color.has_value());
    }
    const ColoredTextStyles &light = lightColorScheme().textStyles, &dark = darkColorScheme().textStyles;
    // The whole style is compared: family, weight and size must stay those of the base, with only
    // the colour added.
    EXPECT_EQ(light.bold16Disabled(), AppTextStyles::bold16().copyWith(QColor::fromRgba(0xFF86868B)));
    EXPECT_EQ(dark.bold16Disabled(), AppTextStyles::bold16().copyWith(QColor::fromRgba(0x66FFFFFF)));
    // Text on the primary colour is opaque white in both schemes, so one loop covers them.
    for (const ColoredTextStyles *s : {&light, &dark}) {
        EXPECT_EQ(s->regular16OnPrimary().color->rgba(), 0xFFFFFFFFu);
        EXPECT_EQ(s->bold16OnPrimary().color->rgba(), 0xFFFFFFFFu);
    }
    EXPECT_EQ(light.regular14Tertiary().color->rgba(), 0xFF515663u);
    EXPECT_EQ(dark.black24Primary(), AppTextStyles::black24().copyWith(Qt::white));
}

TEST(TextStyles, SpanChildrenFollowInOrderAndInheritTheStyle)
{
    const ColoredTextStyles &s = lightColorScheme().textStyles;
    // The first child has no style of its own, while the second brings regular and tertiary.
    // Between them they show inheriting and overriding.
    const TextSpan span = s.bold14PrimaryTextSpan(QStringLiteral("Name"), {TextSpan{QStringLiteral(" was "), std::nullopt, {}},
                                                                           s.regular14TertiaryTextSpan(QStringLiteral("moved"))});
    // The style passed in is the fallback for a span without one. It differs from the span's bold
    // style, so the check of runs[1] proves that a child inherits from its parent span and not
    // from this fallback.
    const QList<TextSpan::Run> runs = span.flatten(s.regular14Primary());
    // Must hold before the runs are indexed.
    ASSERT_EQ(runs.size(), 3);
    EXPECT_EQ(runs[0].text, "Name");
    EXPECT_EQ(runs[1].text, " was ");
    EXPECT_EQ(runs[1].style, s.bold14Primary());
    EXPECT_EQ(runs[2].style, s.regular14Tertiary());
    EXPECT_EQ(span.plainText(), "Name was moved");
}

TEST(Fonts, BundledFacesCoverCzechInTheFaceItself)
{
    const QStringList families = FontLoader::loadedFamilies();
    for (const char *family : {"Nunito", "Roboto Mono", "PhosphorRegular", "PhosphorBold", "PhosphorFill", "PhosphorDuotone"})
        EXPECT_TRUE(families.contains(QLatin1String(family))) << family << " in " << families.join(", ").toStdString();
    const QString czech = QStringLiteral("ěščřžýáíéůúťďňĚŠČŘŽÝÁÍÉŮÚŤĎŇ");
    for (int weight : {400, 700, 900}) {
        const TextStyle style{QStringLiteral("Nunito"), weight, 16, std::nullopt};
        // A QFont may borrow missing glyphs from other fonts, which would hide a gap. A QRawFont
        // stands for a single face, so the checks below speak about that face alone.
        const QRawFont raw = QRawFont::fromFont(style.font());
        ASSERT_TRUE(raw.isValid());
        EXPECT_EQ(raw.familyName(), "Nunito") << weight;
        // Font matching may settle for a near weight; this makes sure that 400, 700 and 900 each
        // have a face of their own.
        EXPECT_EQ(raw.weight(), weight);
        for (QChar c : czech)
            EXPECT_TRUE(raw.supportsCharacter(c)) << weight << " lacks U+" << std::hex << int(c.unicode());
    }
    // The monospaced family is checked at its regular weight only.
    const QRawFont mono = QRawFont::fromFont(TextStyle{QStringLiteral("Roboto Mono"), 400, 14, std::nullopt}.font());
    EXPECT_EQ(mono.familyName(), "Roboto Mono");
    for (QChar c : czech)
        EXPECT_TRUE(mono.supportsCharacter(c));
}
