/*
 * Tests the widgets that lead a user through an import: a stepper, a drop zone, a progress bar, a
 * stats row, preview rows and a check mark. Several tests walk a table of cases, mount one widget
 * per case at a fixed width, compare its state, colours and rectangles, and then take it out of
 * the host's column and delete it so the next case starts clean. Tests with motion move it on with
 * advance() by known amounts, which is what makes exact fractions and angles predictable. The last
 * test gathers the variants in one picture.
 */
#include "support/screen/screen_test.h"

#include "tovrik_ui/components/data/c_check_complete_indicator.h"
#include "tovrik_ui/components/data/c_drop_zone.h"
#include "tovrik_ui/components/data/c_preview_row.h"
#include "tovrik_ui/components/data/c_progress_bar.h"
#include "tovrik_ui/components/data/c_stats_row.h"
#include "tovrik_ui/components/data/c_stepper.h"
#include "tovrik_ui/components/extra/c_status_chip.h"
#include "tovrik_ui/components/info/c_info_banner.h"

#include <QTest>

#include <limits>

using namespace tovrik_ui;

namespace {

constexpr IconData uploadIcon{0xE4BE};  // "upload-simple"
constexpr IconData printerIcon{0xE3DC}; // "printer"
// Fully opaque values, alpha FF, so they can be compared directly with rgba(), which includes the
// alpha.
constexpr QRgb green = 0xFF42AF8B, indigo = 0xFF5155D1, red = 0xFFCD4266;

const QList<UiText> threeSteps{QStringLiteral("File"), QStringLiteral("Columns"), QStringLiteral("Import")};

class ImportProgressTest : public testsupport::ScreenTest {};

TEST_F(ImportProgressTest, StepperStates)
{
    using S = CStepper::StepState;
    struct Case {
        int current;
        QList<S> states;
        // Two entries for three steps: connector i joins circle i to circle i + 1.
        QList<bool> greenConnectors;
    };
    // Steps count from 1, so 0 means not started and 4, one past the last, means finished. At 2
    // the first step is done, the second is current and the third is still to come.
    const Case cases[] = {
        {0, {S::upcoming, S::upcoming, S::upcoming}, {false, false}},
        {2, {S::done, S::current, S::upcoming}, {true, false}},
        {4, {S::done, S::done, S::done}, {true, true}},
    };
    const QColor input = lightColorScheme().surfaceInput;
    for (const Case &c : cases) {
        auto *stepper = mount(new CStepper({.currentStep = c.current, .steps = threeSteps}), 400);
        for (int i = 0; i < 3; ++i) {
            // stateOf() takes the step number counted from 1, while the colour, title and
            // connector getters take an index from 0.
            EXPECT_EQ(stepper->stateOf(i + 1), c.states[i]) << c.current << " step " << i + 1;
            const QRgb expected = c.states[i] == S::done ? green : c.states[i] == S::current ? indigo : input.rgba();
            EXPECT_EQ(stepper->circleColor(i).rgba(), expected) << c.current << " step " << i + 1;
            // Compares two truths at once: the title has weight 400 exactly when its step is
            // upcoming, so done and current titles must both differ from it.
            EXPECT_EQ(stepper->titleStyle(i).weight == 400, c.states[i] == S::upcoming) << c.current << " step " << i + 1;
        }
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(stepper->connectorColor(i).rgba(), c.greenConnectors[i] ? green : input.rgba()) << c.current;
        // The widget leaves the column before it is deleted, so the next case is laid out without
        // it.
        host().column()->removeWidget(stepper);
        delete stepper;
    }
}

TEST_F(ImportProgressTest, StepperLayouts)
{
    auto *wide = mount(new CStepper({.currentStep = 2, .steps = threeSteps}), 400);
    // Spread: circles at both ends, each connector filling the space between with 8 of margin,
    // level with the circles' centres; titles 48 below the circles' tops.
    EXPECT_EQ(wide->circleRect(0).left(), 0);
    // With fillWidth left at its default the last circle ends exactly at the widget's right edge.
    EXPECT_EQ(wide->circleRect(2).right(), wide->width());
    EXPECT_EQ(wide->connectorRect(0).left(), wide->circleRect(0).right() + 8);
    EXPECT_EQ(wide->connectorRect(0).right(), wide->circleRect(1).left() - 8);
    EXPECT_EQ(wide->connectorRect(0).top(), wide->circleRect(0).top() + 19);
    EXPECT_EQ(wide->titleRect(1).top(), wide->circleRect(1).top() + 48);
    // Half a pixel is allowed, since centring a text of odd width under a circle may not come out
    // even.
    EXPECT_NEAR(wide->titleRect(1).center().x(), wide->circleRect(1).center().x(), 0.5);

    auto *narrow = mount(new CStepper({.currentStep = 2, .steps = threeSteps, .fillWidth = false}), 400);
    // Compact: 64-long connectors, the row centred.
    EXPECT_EQ(narrow->connectorRect(0).width(), 64);
    // Compares the free space to the left of the first circle with that to the right of the last
    // one. They may differ by up to 40, so this catches a row pushed to one side, not a small
    // shift.
    EXPECT_NEAR(narrow->circleRect(0).left() - 0, narrow->width() - narrow->circleRect(2).right(), 40);
    // The title's place is measured from the circle's bottom here and from its top in the spread
    // form.
    EXPECT_EQ(narrow->titleRect(0).top(), narrow->circleRect(0).bottom() + 8);
}

TEST_F(ImportProgressTest, DropZoneLooks)
{
    const CustomColorScheme &s = lightColorScheme();
    struct Case {
        const char *name;
        CAccentColor accent;
        bool loading;
        // Expected to be true just for the primary accent without loading; either a different
        // accent or loading ends the idle look.
        bool idle;
        QRgb title, subtitle, action;
    };
    // Green colours the subtitle and leaves the title and the action alone, while red takes over
    // the three of them, so an error stands out more than a success.
    const Case cases[] = {
        {"idle", CAccentColor::primary, false, true, s.textPrimary.rgba(), s.textSecondary.rgba(), indigo},
        {"loading", CAccentColor::primary, true, false, s.textPrimary.rgba(), s.textSecondary.rgba(), indigo},
        {"green", CAccentColor::green, false, false, s.textPrimary.rgba(), green, indigo},
        {"red", CAccentColor::red, false, false, red, red, red},
    };
    for (const Case &c : cases) {
        auto *zone = mount(new CDropZone({.icon = uploadIcon, .title = QStringLiteral("Choose a CSV file"),
                                          .subtitle = QStringLiteral("or drop it here"), .accentColor = c.accent, .isLoading = c.loading,
                                          .actionLabel = QStringLiteral("Browse")}),
                           400);
        EXPECT_EQ(zone->isIdle(), c.idle) << c.name;
        EXPECT_EQ(zone->titleColor().rgba(), c.title) << c.name;
        EXPECT_EQ(zone->subtitleColor().rgba(), c.subtitle) << c.name;
        EXPECT_EQ(zone->actionColor().rgba(), c.action) << c.name;
        // The two looks exclude each other: an idle zone has the dashed outline and a fully
        // transparent box, the others have a visible box and a null outline.
        if (c.idle) {
            EXPECT_EQ(zone->boxFill().alpha(), 0) << c.name;
            EXPECT_EQ(zone->boxBorder().alpha(), 0) << c.name;
            // The dashed outline spans the width, 2 away from the box.
            EXPECT_NEAR(zone->outlineRect().width(), zone->width() - 2, 0.01) << c.name;
            EXPECT_EQ(zone->boxRect().top(), 4) << c.name;
        } else {
            EXPECT_TRUE(zone->outlineRect().isNull()) << c.name;
            EXPECT_EQ(zone->boxBorder(), s.accentColor(c.accent)) << c.name;
            // For loading the fill is written out: indigo at alpha 0x1A, which is 26 of 255 or
            // about 10 percent. The coloured states take theirs from the scheme.
            const QColor fill = c.loading ? QColor::fromRgba(0x1A5155D1) : s.accentTint10For(c.accent);
            EXPECT_EQ(zone->boxFill().rgba(), fill.rgba()) << c.name;
        }
        host().column()->removeWidget(zone);
        delete zone;
    }
}

TEST_F(ImportProgressTest, LoadingDropZoneIgnoresTapsAndSpins)
{
    int taps = 0;
    auto *zone = mount(new CDropZone({.title = QStringLiteral("Reading the file"), .subtitle = QStringLiteral("items.csv"),
                                      .isLoading = true, .onTap = [&] { ++taps; }}),
                       400);
    QTest::mouseClick(zone, Qt::LeftButton, {}, zone->rect().center());
    // The click must neither reach onTap nor start the ink effect, so a busy zone gives no sign of
    // having accepted it.
    EXPECT_EQ(taps, 0);
    EXPECT_FALSE(zone->ink().isActive());
    const qreal before = zone->spinnerAngle();
    advance(250);
    // 90 degrees in 250 makes one turn in 1000. The remainder brings the sum back into one turn:
    // from 300 the spinner goes to 390, which reads as 30.
    EXPECT_NEAR(zone->spinnerAngle(), std::fmod(before + 90, 360), 0.5);
    // Done loading: taps count again.
    zone->setOptions({.title = QStringLiteral("items.csv"), .subtitle = QStringLiteral("42 rows"), .accentColor = CAccentColor::green,
                      .onTap = [&] { ++taps; }});
    // The new options leave isLoading out, which returns it to its default and lets taps through.
    // The count of 1 also shows that the earlier click was not kept and delivered late.
    QTest::mouseClick(zone, Qt::LeftButton, {}, zone->rect().center());
    EXPECT_EQ(taps, 1);
}

TEST_F(ImportProgressTest, ProgressFillFraction)
{
    // NaN fails ordinary comparisons, so a plain clamp to 0 and 1 would let it through. It needs
    // its own handling to end up as an empty bar.
    const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
    struct Case {
        qreal value, filled;
    };
    // Values outside 0 to 1 are cut to the nearer end, infinity included: 1.3 fills the bar and
    // -0.2 leaves it empty.
    for (const Case &c : {Case{0.45, 0.45}, Case{1.3, 1}, Case{-0.2, 0}, Case{nan, 0}, Case{0.0 / 1.0, 0},
                          Case{std::numeric_limits<qreal>::infinity(), 1}}) {
        auto *bar = mount(new CProgressBar({.value = c.value, .title = QStringLiteral("Printing"), .valueText = QStringLiteral("3/8")}), 300);
        EXPECT_EQ(bar->shownFraction(), c.filled) << c.value;
        // What is drawn: a full bar is accent to its right end; an empty one is track only.
        const QImage image = bar->grab(bar->barRect().toRect()).toImage();
        // Samples the middle row, 4 pixels in from either end. In an image 300 wide those are
        // pixels 4 and 295, and a fill of 0.45 ends at 135, so the left one is accent and the
        // right one is track.
        const QRgb left = image.pixel(4, image.height() / 2), right = image.pixel(image.width() - 5, image.height() / 2);
        const QRgb accent = lightColorScheme().accentColor(CAccentColor::primary).rgba();
        // 0.05 separates an empty bar from the filled ones in the table; the smallest non-zero
        // fill used is 0.45.
        EXPECT_EQ(left == accent, c.filled > 0.05) << c.value;
        EXPECT_EQ(right == accent, c.filled == 1) << c.value;
        host().column()->removeWidget(bar);
        delete bar;
    }
}

TEST_F(ImportProgressTest, ProgressForms)
{
    struct Case {
        const char *name;
        bool inlineValue, compact;
        UiText secondary;
        QString value;
    };
    // Compact puts the value in brackets and joins a secondary text with a bullet. When both flags
    // are set, compact decides the form.
    const Case cases[] = {
        {"compact with a secondary text", false, true, QStringLiteral("45%"), QStringLiteral("(89 • 45%)")},
        {"compact alone", false, true, {}, QStringLiteral("(89)")},
        {"compact wins over inline", true, true, {}, QStringLiteral("(89)")},
    };
    for (const Case &c : cases) {
        auto *bar = mount(new CProgressBar({.value = 0.45, .title = QStringLiteral("Labels"), .valueText = QStringLiteral("89"),
                                            .secondaryValueText = c.secondary, .inlineValue = c.inlineValue, .compact = c.compact}),
                          300);
        EXPECT_EQ(bar->compactValueText(), c.value) << c.name;
        // Right after the title, 4 apart; the bar 4 under the row.
        EXPECT_EQ(bar->valueTextRect().left(), bar->titleRect().right() + 4) << c.name;
        // The bar keeps the full width, which also shows that the inline form, where the value
        // stands beside the bar, was not used.
        EXPECT_EQ(bar->barRect().width(), bar->width()) << c.name;
        host().column()->removeWidget(bar);
        delete bar;
    }
    auto *standard = mount(new CProgressBar({.value = 0.5, .title = QStringLiteral("Labels"), .valueText = QStringLiteral("89"),
                                             .secondaryValueText = QStringLiteral("45%")}),
                           300);
    EXPECT_EQ(standard->valueTextRect().right(), standard->width()); // at the row's end, no secondary text
    // The gap between title and bar is 8 here, twice that of the compact form.
    EXPECT_EQ(standard->barRect().top(), standard->titleRect().bottom() + 8);
    auto *inlined = mount(new CProgressBar({.value = 0.5, .title = QStringLiteral("Labels"), .valueText = QStringLiteral("89"),
                                            .backgroundColor = QColor(Qt::yellow), .inlineValue = true}),
                          300);
    EXPECT_EQ(inlined->valueTextRect().left(), inlined->barRect().right() + 8); // beside the bar
    // A backgroundColor replaces the track colour; without one the track takes the scheme's
    // elevated surface, as the next line checks.
    EXPECT_EQ(inlined->trackColor(), QColor(Qt::yellow));
    EXPECT_EQ(standard->trackColor(), lightColorScheme().surfaceElevated);
}

TEST_F(ImportProgressTest, ProgressAnimatesFromEmpty)
{
    auto *bar = mount(new CProgressBar({.value = 0.8, .title = QStringLiteral("Sending"), .valueText = QStringLiteral("80%"), .animate = true}), 300);
    // Not compared with exactly 0, which leaves room for a little time passing while the bar is
    // mounted.
    EXPECT_LT(bar->shownFraction(), 0.1);
    advance(300);
    // The run takes 600, so after 300 a linear one stands at 0.8 * 300 / 600 = 0.4. Easing in or
    // out alone would be off by more than the 0.05 allowed.
    EXPECT_NEAR(bar->shownFraction(), 0.4, 0.05); // linear
    // 300 + 320 = 620 goes just past the end, after which the value must be exact and not merely
    // close.
    advance(320);
    EXPECT_EQ(bar->shownFraction(), 0.8);
    bar->setValue(0.6);
    // A new value starts over from 0 and does not slide down from 0.8, so the bar is nearly empty
    // right after the call.
    EXPECT_LT(bar->shownFraction(), 0.1); // from empty again
    advance(620);
    EXPECT_EQ(bar->shownFraction(), 0.6);
    bar->setValue(0.6); // the same value: nothing moves
    // Read without advancing: had the call restarted the animation, the fraction would be near 0
    // here.
    EXPECT_EQ(bar->shownFraction(), 0.6);
}

TEST_F(ImportProgressTest, StatsRowDividers)
{
    // Dividers stand between items, so n items have n - 1 of them and a single item has none.
    for (const auto &[count, dividers] : {std::pair{1, 0}, std::pair{3, 2}}) {
        QList<CStatItem> items;
        for (int i = 0; i < count; ++i)
            items << CStatItem{QStringLiteral("Rows"), QString::number(40 + i), CAccentColor::green};
        auto *row = mount(new CStatsRow(items), 360);
        EXPECT_EQ(row->dividerRects().size(), dividers) << count;
        for (const QRectF &d : row->dividerRects())
            EXPECT_EQ(d.size(), QSizeF(1, 40));
        if (count == 3) { // equal shares: the middle value is centred
            // With three equal shares of 360 the middle one is centred on 180. One pixel is
            // allowed for rounding.
            EXPECT_NEAR(row->valueRect(1).center().x(), row->width() / 2.0, 1);
        }
        host().column()->removeWidget(row);
        delete row;
    }
}

TEST_F(ImportProgressTest, PreviewRows)
{
    // The second cell has no value, so the rows below can show what stands in for a missing one.
    const QList<CPreviewCell> cells{{QStringLiteral("Name"), QStringLiteral("Hammer")}, {QStringLiteral("Location"), QString()}};
    struct Case {
        CPreviewRowStatus status;
        const char *chip;
        // The same message is passed for each status, but a valid row must drop it and have no
        // banner.
        bool banner;
    };
    for (const Case &c : {Case{CPreviewRowStatus::warning, "Warning", true}, Case{CPreviewRowStatus::error, "Error", true},
                          Case{CPreviewRowStatus::valid, "OK", false}}) {
        auto *row = mount(new CPreviewRow(c.status, cells, QStringLiteral("Missing location")), 400);
        EXPECT_EQ(row->statusChip()->accessibleName(), c.chip);
        // An empty value is shown as an em dash, U+2014, so the gap is visible as a gap.
        EXPECT_EQ(row->shownValue(1), QString(QChar(0x2014)));
        EXPECT_EQ(row->banner() != nullptr, c.banner) << c.chip;
        // The banner is null for a valid row, so its details are read behind this check.
        if (row->banner()) {
            EXPECT_EQ(row->banner()->variant(), CInfoBannerVariant::minimal);
            // The banner takes its accent from the same lookOf() entry as the status; the
            // warning's orange is pinned down after the loop.
            EXPECT_EQ(row->banner()->accentColor(), CPreviewRow::lookOf(c.status).accent);
            EXPECT_EQ(row->banner()->titleText(), "Missing location");
        }
        host().column()->removeWidget(row);
        delete row;
    }
    EXPECT_EQ(CPreviewRow::lookOf(CPreviewRowStatus::warning).accent, CAccentColor::orange);
    // The enumerator ends in an underscore because inline is a C++ keyword; the text form drops
    // it.
    EXPECT_EQ(toString(CPreviewRowLayout::inline_), "CPreviewRowLayout.inline");
    EXPECT_EQ(toString(CPreviewRowStatus::error), "CPreviewRowStatus.error");

    // Grid: labels in a 100-wide box, values 12 after it; inline: "label: value" cells in a flow.
    auto *grid = mount(new CPreviewRow(CPreviewRowStatus::valid, cells), 400);
    // Both cells start at the same x, so in the grid form they stand under each other.
    EXPECT_EQ(grid->cellRect(0).left(), grid->cellRect(1).left());
    auto *flow = mount(new CPreviewRow(CPreviewRowStatus::valid, cells, {}, CPreviewRowLayout::inline_), 400);
    EXPECT_EQ(flow->cellBlock(1).plainText(), QStringLiteral("Location: ") + QChar(0x2014));
    // Holds while both cells fit on one line of the 400 width; the flow leaves 16 between
    // neighbours.
    EXPECT_EQ(flow->cellRect(1).left(), flow->cellRect(0).right() + 16);
}

TEST_F(ImportProgressTest, CheckCompleteIndicator)
{
    auto *mark = mount(new CCheckCompleteIndicator(false), 100);
    // The mark asks for 32 by 32 whatever width it is mounted at, here 100.
    EXPECT_EQ(mark->sizeHint(), QSize(32, 32));
    EXPECT_EQ(mark->fill(), lightColorScheme().surfaceCard);
    EXPECT_EQ(mark->iconColor(), lightColorScheme().textTertiary);
    mark->setComplete(true);
    // Read right after setComplete(), with no time passing, so the change must show at once.
    EXPECT_EQ(mark->fill().rgba(), green);
    EXPECT_EQ(mark->iconColor(), lightColorScheme().textPrimary);
}

TEST_F(ImportProgressTest, Screenshot)
{
    // Czech titles with diacritics alongside the English ones below show how both are drawn.
    host().add(new CStepper({.currentStep = 2, .steps = {QStringLiteral("Soubor"), QStringLiteral("Sloupce"), QStringLiteral("Import")}}));
    host().add(new CStepper({.currentStep = 3, .steps = threeSteps, .fillWidth = false}));
    host().add(new CDropZone({.icon = uploadIcon, .title = QStringLiteral("Vyberte soubor CSV"), .subtitle = QStringLiteral("nebo jej sem přetáhněte"),
                              .hint = QStringLiteral("UTF-8, semicolons"), .actionLabel = QStringLiteral("Browse"), .onTap = [] {}}));
    // A finished zone in its narrow form, without a tap handler or an action.
    host().add(new CDropZone({.icon = uploadIcon, .title = QStringLiteral("items.csv"), .subtitle = QStringLiteral("42 rows read"),
                              .accentColor = CAccentColor::green, .fillWidth = false}));
    host().add(new CDropZone({.title = QStringLiteral("Reading"), .subtitle = QStringLiteral("items.csv"), .isLoading = true}));
    host().add(new CProgressBar({.value = 0.45, .title = QStringLiteral("Tisk štítků"), .valueText = QStringLiteral("3/8"), .icon = printerIcon}));
    // 1.3 is drawn as a full bar in the inline form, while the NaN bar after it shows the empty
    // track in the compact form.
    host().add(new CProgressBar({.value = 1.3, .title = QStringLiteral("Labels"), .valueText = QStringLiteral("89"), .icon = printerIcon,
                                 .accentColor = CAccentColor::green, .inlineValue = true}));
    host().add(new CProgressBar({.value = std::numeric_limits<qreal>::quiet_NaN(), .title = QStringLiteral("Labels"),
                                 .valueText = QStringLiteral("89"), .secondaryValueText = QStringLiteral("45%"),
                                 .accentColor = CAccentColor::orange, .compact = true}));
    host().add(new CStatsRow({{QStringLiteral("Platné"), QStringLiteral("40"), CAccentColor::green},
                              {QStringLiteral("Warnings"), QStringLiteral("2"), CAccentColor::orange},
                              {QStringLiteral("Errors"), QStringLiteral("1"), CAccentColor::red}}));
    // The first value contains markup characters, so the picture shows how a cell draws such text,
    // and the second is missing.
    host().add(new CPreviewRow(CPreviewRowStatus::warning,
                               {{QStringLiteral("Název"), QStringLiteral("<b>Box</b>")}, {QStringLiteral("Location"), QString()}},
                               QStringLiteral("Missing location")));
    // The message is passed although the row is valid, to show in the picture that no banner
    // appears.
    host().add(new CPreviewRow(CPreviewRowStatus::valid,
                               {{QStringLiteral("Name"), QStringLiteral("Hammer")}, {QStringLiteral("Location"), QStringLiteral("Garage")},
                                {QStringLiteral("Code"), QStringLiteral("HAM-1")}},
                               QStringLiteral("never shown"), CPreviewRowLayout::inline_));
    // The layout makes marks the parent of both indicators, and the stretch keeps them together on
    // the left at their own size.
    auto *marks = new QWidget;
    auto *row = new QHBoxLayout(marks);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new CCheckCompleteIndicator(true));
    row->addWidget(new CCheckCompleteIndicator(false));
    row->addStretch();
    mount(marks, 420);
    shoot(QStringLiteral("import_progress"));
}

} // namespace
