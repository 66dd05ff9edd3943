/*
 * Checks the small text widgets and the loading indicator by their geometry, text and colours.
 * Each test mounts a widget on the fixture's host and compares its reported rectangles, text runs
 * and sizes with numbers worked out by hand. The indicator is also followed through one turn of
 * its cycle by stepping the fixture's animation clock.
 */
#include "../sample_icons.h"
#include "support/screen/screen_test.h"

#include "tovrik_ui/components/feedback/c_loading_indicator.h"
#include "tovrik_ui/components/text/abc_point.h"
#include "tovrik_ui/components/text/bullet_point.h"
#include "tovrik_ui/components/text/c_icon_bullet_list.h"
#include "tovrik_ui/components/text/c_icon_label.h"
#include "tovrik_ui/components/text/c_section_title.h"
#include "tovrik_ui/constants/c_icons.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace sample_icons;
using namespace tovrik_ui;

namespace {

class TextComponentsTest : public testsupport::ScreenTest {};

TEST_F(TextComponentsTest, SectionTitleShowsCapitals)
{
    struct Row {
        QString title, shown;
    };
    // The accented letters matter: changing only plain a to z would leave "ž" and "é" small.
    const Row rows[] = {{"žluté", "ŽLUTÉ"}, {"Recently checked", "RECENTLY CHECKED"}, {"Štítky a místa", "ŠTÍTKY A MÍSTA"}};
    for (const Row &r : rows) {
        auto *title = mount(new CSectionTitle(r.title));
        EXPECT_EQ(title->shownText(), r.shown);
        EXPECT_EQ(title->block().plainText(), r.shown);
        EXPECT_EQ(title->block().runs()[0].style, lightColorScheme().textStyles.bold14Tertiary());
    }
    auto *padded = mount(new CSectionTitle(QStringLiteral("Tags")));
    // The hint is the measured line, rounded to whole pixels, plus 24 for the space at its sides.
    EXPECT_EQ(padded->sizeHint().width(), qRound(padded->block().lineSize().width()) + 24);
}

TEST_F(TextComponentsTest, IconRowsPlaceTheirIconsAndText)
{
    auto *bullet = mount(new BulletPoint(QStringLiteral("Print the labels")));
    // A 4 by 4 dot, 8 pixels from the left and centred in height: in a row 20 high its top would
    // be at 8.
    EXPECT_EQ(bullet->iconRect(), QRectF(8, (bullet->height() - 4) / 2.0, 4, 4));
    // Left space, dot and gap: the text starts at 20.
    EXPECT_EQ(bullet->textRect().left(), 8 + 4 + 8);

    auto *label = mount(new CIconLabel(CIcons::tag, QStringLiteral("A label name long enough to be cut at the end of the row"),
                                       QColor::fromRgba(0xFFE49329)));
    // Narrow enough that the long label cannot fit on one line.
    label->setFixedWidth(160);
    settle();
    // Proves first that the text is too long for its rectangle; otherwise the single-line checks
    // below would pass for any label.
    EXPECT_EQ(label->textBlock().lineCount(label->textRect().width()) > 1, true); // would wrap...
    EXPECT_FALSE(label->hasHeightForWidth());                                    // ...but stays one line
    EXPECT_EQ(label->height(), label->sizeHint().height());

    auto *list = mount(new CIconBulletList({{CIcons::check, QStringLiteral("Items keep their codes")},
                                            {CIcons::check, QStringLiteral("Labels keep their colours and icons, whatever the organisation")}},
                                           QColor::fromRgba(0xFF42AF8B)));
    ASSERT_EQ(list->rows().size(), 2);
    // bottom() is the last pixel row inside a rectangle, so one more is taken off. A first row at
    // 0 with height 20 has its bottom at 19, and a second row at 32 gives 32 - 19 - 1 = 12.
    EXPECT_EQ(list->rows()[1]->y() - list->rows()[0]->geometry().bottom() - 1, 12);
    EXPECT_EQ(list->rows()[1]->iconRect().top(), 0); // aligned to the top
    // An icon 20 wide and a gap of 12, so wrapped lines start at 32 as well.
    EXPECT_EQ(list->rows()[1]->textRect().left(), 20 + 12);
}

TEST_F(TextComponentsTest, AbcPointLettersItsText)
{
    // The last argument builds a span from the scheme, and that span follows the plain text in the
    // same block.
    auto *point = mount(new AbcPoint(QStringLiteral("a."), QStringLiteral("Choose the file"),
                                     [](const CustomColorScheme &s) { return TextSpan{QStringLiteral(" (CSV)"), s.textStyles.bold14Primary(), {}}; }));
    EXPECT_EQ(point->textBlock().plainText(), "Choose the file (CSV)");
    EXPECT_EQ(point->letterBlock().runs()[0].style, lightColorScheme().textStyles.bold16Tertiary());
    // The text begins 8 after the measured letter, so a wider marker moves it to the right.
    EXPECT_EQ(point->textRect().left(), point->letterBlock().lineSize().width() + 8);
}

TEST_F(TextComponentsTest, LoadingIndicatorSizesAndColoursAndTurnsOnTheClock)
{
    struct Row {
        CLoadingIndicatorSize size;
        int box;
        qreal stroke;
        QColor light;
    };
    const Row rows[] = {{CLoadingIndicatorSize::small, 16, 2, lightColorScheme().textTertiary},
                        {CLoadingIndicatorSize::medium, 20, 2, lightColorScheme().textTertiary},
                        {CLoadingIndicatorSize::large, 48, 4, QColor::fromRgba(0xFF5155D1)}};
    // The box is read from the mounted widget, the stroke from the static metrics for the same
    // size.
    for (const Row &r : rows) {
        auto *spinner = mount(new CLoadingIndicator(r.size));
        EXPECT_EQ(spinner->size(), QSize(r.box, r.box));
        EXPECT_EQ(CLoadingIndicator::metrics(r.size).stroke, r.stroke);
        EXPECT_EQ(spinner->color(), r.light);
    }
    // A colour that is passed in wins over the default of its size, which for large is 0xFF5155D1.
    auto *given = mount(new CLoadingIndicator(CLoadingIndicatorSize::large, QColor(Qt::red)));
    EXPECT_EQ(given->color(), QColor(Qt::red));
    // A cycle starts with the shortest arc; the arc grows, turns and ends the cycle where the next
    // one starts, so it never jumps.
    EXPECT_EQ(animationClock.now() % CLoadingIndicator::cycleMs, 0);
    // These values belong to the start of a cycle, which the check above confirms. Clock steps
    // added earlier in this test would have to add up to whole cycles.
    EXPECT_EQ(given->startAngle(), 0);
    EXPECT_EQ(given->sweepAngle(), 20);
    // At half a cycle the arc is at its longest, about 270 degrees.
    advance(CLoadingIndicator::cycleMs / 2);
    EXPECT_NEAR(given->sweepAngle(), 270, 1);
    // Stops 16 ms, about one frame, before the cycle ends, where the arc must be almost back at 20
    // degrees.
    advance(CLoadingIndicator::cycleMs / 2 - 16);
    EXPECT_NEAR(given->sweepAngle(), 20, 1);
    // Shifting by 180 keeps angles on both sides of 0 next to each other: 359 becomes 179 and 1
    // becomes 181, both near 180, while a direct comparison with 0 would reject 359.
    EXPECT_NEAR(std::fmod(given->startAngle() + 180, 360), 180, 8); // within a frame's turn of 0
}

} // namespace
