/*
 * Tests the chips by adding them to a themed host and comparing their colours, font weights, icons
 * and text runs as exact values. Switching the host's scheme shows which of these follow the
 * theme. The filter chip's removal is timed, so that test installs a manual clock and moves it by
 * hand to look at the chip halfway through and after the end. The last test only lays the variants
 * out for a screenshot.
 */
#include "support/screen/themed_host.h"

#include "tovrik_ui/animation/manual_animation_clock.h"
#include "tovrik_ui/components/extra/c_chip.h"
#include "tovrik_ui/components/extra/c_filter_chip.h"
#include "tovrik_ui/components/extra/c_option_chip.h"
#include "tovrik_ui/components/extra/c_status_chip.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QHBoxLayout>
#include <QTest>
#include <gtest/gtest.h>

using namespace tovrik_ui;

namespace {
constexpr IconData pinIcon{0xE316};        // "map-pin"
// Same glyph code as pinIcon, different style, so comparing the two tells whether a chip changed
// or swapped the icon it was given.
constexpr IconData pinDuotone{0xE316, CIconStyle::duotone};
} // namespace

TEST(Chips, StatusChipGrayFollowsTheScheme)
{
    testsupport::ThemedHost host;
    auto *chip = host.add(new CStatusChip(QStringLiteral("Ostatní"), CAccentColor::gray, pinIcon));
    host.settle();
    EXPECT_EQ(chip->foreground().rgba(), 0xFF9CA3AFu);
    // The background is the foreground colour at alpha 0x33, which is 51 of 255 or 20 percent.
    EXPECT_EQ(chip->background().rgba(), 0x339CA3AFu);
    EXPECT_EQ(chip->labelStyle().weight, 700);
    // An icon in the default style is drawn bold to go with the 700 label, while a duotone one
    // below keeps its style.
    EXPECT_EQ(chip->drawnIcon(pinIcon), pinIcon.inStyle(CIconStyle::bold)); // the heavy icon
    // Asking for another style is of use only if that style has the glyph, so this is checked as
    // well.
    EXPECT_TRUE(IconPainter::hasGlyph(chip->drawnIcon(pinIcon)));
    EXPECT_EQ(chip->drawnIcon(pinDuotone), pinDuotone);
    host.theme().setScheme(darkColorScheme());
    // Read straight after the scheme change without settle(), so the chip has to answer from the
    // new scheme at once. Gray drops its bold label and heavy icon here.
    EXPECT_EQ(chip->foreground().rgba(), 0xFF5A5A6Cu);
    EXPECT_EQ(chip->background().rgba(), 0x335A5A6Cu);
    EXPECT_EQ(chip->labelStyle().weight, 400);
    EXPECT_EQ(chip->drawnIcon(pinIcon), pinIcon);
}

TEST(Chips, OptionChipTextsAndColours)
{
    testsupport::ThemedHost host;
    auto *withValue = host.add(new COptionChip(QStringLiteral("Umístění"), pinIcon, true, {}, QStringLiteral("Kuchyň"),
                                               CAccentColor::green, pinDuotone));
    // A chip that is on but has no value puts its weight of 700 on the label, since there is no
    // value to stress.
    auto *plain = host.add(new COptionChip(QStringLiteral("Počet"), pinIcon, true, {}));
    // This chip is off, so its value must be left out: one run at weight 400, with neutral
    // colours.
    auto *off = host.add(new COptionChip(QStringLiteral("Typ"), pinIcon, false, {}, QStringLiteral("ignored")));
    host.settle();
    const QList<TextSpan::Run> runs = withValue->textRuns();
    // Stops here on a wrong count, since the lines below index both runs. The label run carries
    // the ": " that joins it to the value.
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0].text, "Umístění: ");
    EXPECT_EQ(runs[0].style.weight, 400);
    EXPECT_EQ(runs[1].text, "Kuchyň");
    EXPECT_EQ(runs[1].style.weight, 700);
    EXPECT_EQ(withValue->foreground().rgba(), 0xFF42AF8Bu);
    EXPECT_EQ(withValue->shownIcon(), pinDuotone);
    EXPECT_EQ(plain->background().rgba(), 0x335155D1u);
    EXPECT_EQ(plain->foreground().rgba(), 0xFF5155D1u);
    EXPECT_EQ(plain->textRuns().first().style.weight, 700);
    EXPECT_EQ(off->textRuns().size(), 1);
    EXPECT_EQ(off->textRuns().first().style.weight, 400);
    EXPECT_EQ(off->background().rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(off->foreground().rgba(), 0xFF515663u);
}

TEST(Chips, FilterChipLabelAndSingleRemoval)
{
    // Only the first letter changes: the rest of the text stays as it was, a letter with a
    // diacritic is raised too, and an empty string stays empty.
    const std::pair<const char *, const char *> labels[] = {{"kuchyň", "Kuchyň"}, {"x", "X"}, {"Už velké", "Už velké"}, {"", ""},
                                                            {"čas", "Čas"}};
    for (auto [in, out] : labels)
        EXPECT_EQ(CFilterChip::displayLabel(QString::fromUtf8(in)), QString::fromUtf8(out));

    // The clock is installed before the host and the chip exist. Locals are destroyed in reverse,
    // so the host goes first and the clock last, after nothing uses it any more.
    ManualAnimationClock clock;
    ScopedAnimationClock scope(&clock);
    testsupport::ThemedHost host;
    int removed = 0;
    auto *chip = host.add(new CFilterChip(QStringLiteral("sklep"), [&] { ++removed; }, pinIcon), Qt::AlignLeft);
    host.settle();
    // Read after settle(), because the close button's place depends on the layout.
    const QPoint close = chip->closeRect().center().toPoint();
    QTest::mouseClick(chip, Qt::LeftButton, {}, close);
    clock.advance(100);
    // A second click while the chip is already fading must not start another removal or cause a
    // second callback.
    QTest::mouseClick(chip, Qt::LeftButton, {}, close);
    EXPECT_TRUE(chip->isRemoving());
    EXPECT_LT(chip->removalOpacity(), 1);
    // The callback waits for the fade to end: at 100 the chip is partly faded and nothing has been
    // reported, and 400 later the count is 1, not 2.
    EXPECT_EQ(removed, 0);
    clock.advance(400);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(chip->removalOpacity(), 0);
    // A tap outside the close button does not remove.
    int other = 0;
    auto *second = host.add(new CFilterChip(QStringLiteral("garáž"), [&] { ++other; }), Qt::AlignLeft);
    host.settle();
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(4, 4));
    clock.advance(400);
    EXPECT_EQ(other, 0);
}

TEST(Chips, PlainChipDefaultsToPrimaryLight)
{
    testsupport::ThemedHost host;
    auto *chip = host.add(new CChip(CChipType::small, QStringLiteral("12 položek")));
    host.settle();
    EXPECT_EQ(chip->background().rgba(), 0xFF8E92FEu);
    host.theme().setScheme(darkColorScheme());
    // The default fill does not depend on the scheme: the same value is expected in light and
    // dark.
    EXPECT_EQ(chip->background().rgba(), 0xFF8E92FEu);
    EXPECT_EQ(CChip::metrics(CChipType::big).iconSize, 18);
}

TEST(ChipScreenshots, AllChips)
{
    testsupport::ThemedHost host(lightColorScheme(), 440);
    // The layout makes w the parent of the chips, so they live and go with their row. The stretch
    // at the end keeps them at their own width on the left.
    auto row = [&](std::initializer_list<QWidget *> widgets) {
        auto *w = new QWidget;
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        for (QWidget *x : widgets)
            h->addWidget(x);
        h->addStretch();
        host.add(w);
    };
    // The third chip passes a colour of its own in place of the default fill.
    row({new CChip(CChipType::small, QStringLiteral("3 vybrané")), new CChip(CChipType::big, QStringLiteral("Filtr"), pinIcon),
         new CChip(CChipType::big, QStringLiteral("Žlutý"), {}, QColor::fromRgba(0xFFF9DA47))});
    row({new CStatusChip(QStringLiteral("Ověřeno"), CAccentColor::green, IconData{0xE184}),
         new CStatusChip(QStringLiteral("Prošlé"), CAccentColor::red), new CStatusChip(QStringLiteral("Ostatní"), CAccentColor::gray)});
    row({new CStatusChip(QStringLiteral("Čeká"), CAccentColor::orange), new CStatusChip(QStringLiteral("Nové"), CAccentColor::primary),
         new CStatusChip(QStringLiteral("Fialová"), CAccentColor::purple), new CStatusChip(QStringLiteral("Žlutá"), CAccentColor::yellow)});
    // Has a row to itself because its long value takes up much of the 440 width.
    host.add(new COptionChip(QStringLiteral("Umístění"), pinIcon, true, {}, QStringLiteral("Kuchyň – horní skříňka"),
                             CAccentColor::green, pinDuotone));
    row({new COptionChip(QStringLiteral("Počet"), IconData{0xE1DA}, true, {}),
         new COptionChip(QStringLiteral("Typ"), IconData{0xE478}, false, {})});
    row({new CFilterChip(QStringLiteral("sklep"), {}, pinIcon), new CFilterChip(QStringLiteral("nářadí a příslušenství"), {})});
    host.shoot(QStringLiteral("chips"));
    // The body makes no comparison of its own; its result is the picture.
    SUCCEED();
}
