/*
 * Checks the cards, tiles, banners and headers that present information: their texts, measured
 * geometry and colours. Most tests run a table of cases, mount a widget at a fixed width in the
 * host that the fixture provides, and read its rectangles, accessible names or grabbed pixels. The
 * host and its theme are shared by the widgets of one test, so loops that need a clean column take
 * a widget out before mounting the next. The closing test puts the kinds together in one picture.
 */
#include "support/screen/screen_test.h"

#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/buttons/c_colored_icon_button.h"
#include "tovrik_ui/components/extra/c_status_chip.h"
#include "tovrik_ui/components/info/c_context_card.h"
#include "tovrik_ui/components/info/c_info_banner.h"
#include "tovrik_ui/components/info/c_info_tile.h"
#include "tovrik_ui/components/info/c_option_card.h"
#include "tovrik_ui/components/info/c_rich_summary_card.h"
#include "tovrik_ui/components/info/c_status_header.h"
#include "tovrik_ui/components/info/c_summary_card.h"

#include <QPainter>
#include <QTest>

using namespace tovrik_ui;

namespace {

constexpr IconData mapIcon{0xE316};   // "map-pin"
constexpr IconData infoIcon{0xE2CE};  // "info"
constexpr IconData warnIcon{0xE4E0};  // "warning"
constexpr IconData checkIcon{0xE184}; // "check-circle"

// Returns a builder that runs later, with whichever colour scheme is passed to it then. The text
// is captured by value because the argument may be gone by that time.
TextSpanBuilder plain(const QString &text)
{
    return [text](const CustomColorScheme &s) { return s.textStyles.regular14SecondaryTextSpan(text); };
}

class InfoTest : public testsupport::ScreenTest {};

TEST_F(InfoTest, SummaryCardCountsItsNames)
{
    struct Case {
        QList<UiText> items;
        const char *count;
    };
    const Case cases[] = {{{QStringLiteral("Kitchen"), QStringLiteral("Garage"), QStringLiteral("Attic")}, "3"}, {{}, "0"}};
    int heights[2];
    for (int i = 0; i < 2; ++i) {
        auto *card = mount(new CSummaryCard(QStringLiteral("Locations"), mapIcon, CAccentColor::green, cases[i].items), 360);
        EXPECT_EQ(card->countChip()->accessibleName(), cases[i].count);
        EXPECT_EQ(card->itemChips().size(), cases[i].items.size());
        heights[i] = card->height();
        if (i == 0) {
            // Three chips in one line, 8 apart, 12 under the header.
            const QList<QWidget *> chips = card->itemChips();
            EXPECT_EQ(chips[0]->accessibleName(), "Kitchen");
            // QRect::right() is the last column inside the rectangle, so 1 is added to reach the
            // edge: a chip at 18 that is 70 wide has right() 87, and with the gap of 8 the next
            // one starts at 96. The same holds for bottom() below.
            EXPECT_EQ(chips[1]->x(), chips[0]->geometry().right() + 1 + 8);
            EXPECT_EQ(chips[0]->y(), card->countChip()->geometry().bottom() + 1 + 12);
        }
    }
    // Without names: the header alone (padding 16 and border 2 above and below).
    EXPECT_EQ(heights[1], 2 * (16 + 2) + CStatusChip(QStringLiteral("0"), CAccentColor::green).sizeHint().height());
    EXPECT_GT(heights[0], heights[1]);
}

TEST_F(InfoTest, InfoTileMessageLine)
{
    struct Case {
        const char *name;
        UiText message;
        TextSpanBuilder span;
        QString shown;
    };
    const Case cases[] = {
        {"both: the span wins", QStringLiteral("plain"), plain(QStringLiteral("styled")), QStringLiteral("styled")},
        {"message only", QStringLiteral("plain"), {}, QStringLiteral("plain")},
        {"neither", {}, {}, QString()},
    };
    for (const Case &c : cases) {
        auto *tile = mount(new CInfoTile({.icon = infoIcon, .title = QStringLiteral("<b>Box</b>"), .message = c.message,
                                          .messageSpan = c.span, .accentColor = CAccentColor::primaryLight}),
                           360);
        EXPECT_EQ(tile->messageBlock().plainText(), c.shown) << c.name;
        if (c.shown.isEmpty()) {
            EXPECT_TRUE(tile->messageRect().isNull()) << c.name;
            // The title alone, centred on the icon's row: 12 of padding around a 20-high row.
            EXPECT_EQ(tile->height(), 12 + 20 + 12) << c.name;
        } else {
            // The gap of 4 is added to bottom() directly, without the extra 1 that the chips'
            // integer geometry() needs in the summary card test.
            EXPECT_EQ(tile->messageRect().top(), tile->titleRect().bottom() + 4) << c.name;
        }
        // removeWidget() only ends the layout's hold on the tile, which would stay a visible child
        // of its parent. Deleting it as well gives the next case an empty column.
        host().column()->removeWidget(tile);
        delete tile;
    }
}

TEST_F(InfoTest, BannerVariants)
{
    const QList<UiText> bullets{QStringLiteral("Row 3: no name"), QStringLiteral("Row 9: unknown location")};
    struct Case {
        CInfoBannerVariant variant;
        QList<UiText> bullets;
        int bulletLines;
        qreal border, radius;
    };
    // The minimal variant is handed bullets and must show none of them. The standard one comes
    // with and without, so that the two heights can be compared after the loop.
    const Case cases[] = {
        {CInfoBannerVariant::minimal, bullets, 0, 1, 8},
        {CInfoBannerVariant::standard, bullets, 2, 1, 12},
        {CInfoBannerVariant::standard, {}, 0, 1, 12},
        {CInfoBannerVariant::prominent, bullets, 2, 2, 12},
    };
    // Keyed by variant times ten plus the number of bullet lines. The reads after the loop use 10
    // and 12 for standard and 22 for prominent, which relies on the enum values 1 and 2; with
    // other values operator[] would quietly give a height of 0.
    QMap<int, int> heights;
    for (const Case &c : cases) {
        auto *banner = mount(new CInfoBanner({.icon = warnIcon, .title = QStringLiteral("Check the file"),
                                              .message = QStringLiteral("Some rows were skipped."), .bullets = c.bullets,
                                              .accentColor = CAccentColor::orange, .variant = c.variant}),
                             360);
        const QString name = toString(c.variant);
        EXPECT_EQ(banner->bulletRects().size(), c.bulletLines) << name.toStdString();
        EXPECT_EQ(banner->borderWidth(), c.border) << name.toStdString();
        EXPECT_EQ(banner->cornerRadius(), c.radius) << name.toStdString();
        // The indent is counted from the inner side of the frame and the padding of 16: with a
        // border of 1 the text has to start to the right of 1 + 16 + 48 = 65.
        if (c.bulletLines) {
            // 48 of indent, then "• ", then the text; 4 above each line.
            EXPECT_GT(banner->bulletRects()[0].left(), c.border + 16 + 48);
            EXPECT_EQ(banner->bulletRects()[1].top(), banner->bulletRects()[0].bottom() + 4);
        }
        heights[int(c.variant) * 10 + c.bulletLines] = banner->height();
        host().column()->removeWidget(banner);
        delete banner;
    }
    EXPECT_EQ(toString(CInfoBannerVariant::prominent), "CInfoBannerVariant.prominent");
    // An empty list adds no gap: the banner is as high as without bullets at all.
    auto *none = mount(new CInfoBanner({.icon = warnIcon, .title = QStringLiteral("Check the file"),
                                        .message = QStringLiteral("Some rows were skipped."), .accentColor = CAccentColor::orange}),
                       360);
    // This banner sets neither bullets nor a variant, so the comparison also expects the default
    // variant to be as high as the standard one.
    EXPECT_EQ(heights[10], none->height());
    // Prominent differs from standard only by its thicker frame (1 more on each side).
    EXPECT_EQ(heights[22], heights[12] + 2);
}

TEST_F(InfoTest, BannerColours)
{
    auto *banner = mount(new CInfoBanner({.icon = warnIcon, .title = QStringLiteral("Missing location"),
                                          .accentColor = CAccentColor::orange, .variant = CInfoBannerVariant::minimal}),
                         300);
    const CustomColorScheme &s = lightColorScheme();
    const QImage image = banner->grab().toImage();
    // The 10 % tint over the window, framed in the 30 % tint.
    const QRgb window = image.pixel(0, 0); // outside the rounded corner
    // Blends a translucent colour over an opaque one, channel by channel: 100 at an alpha of 0.1
    // over 250 gives 10 + 225 = 235. The result is what a single layer of tint should look like on
    // the window.
    auto over = [](QColor top, QRgb under) {
        const qreal a = top.alphaF();
        return qRgb(qRound(top.red() * a + qRed(under) * (1 - a)), qRound(top.green() * a + qGreen(under) * (1 - a)),
                    qRound(top.blue() * a + qBlue(under) * (1 - a)));
    };
    // Three columns in from the last one, at half height: inside the minimal banner's frame of 1
    // and still within the padding to the right of the text, so only the fill is there.
    const QRgb fill = image.pixel(image.width() - 4, image.height() / 2);
    const QRgb expected = over(s.accentTint10For(CAccentColor::orange), window);
    // The blend here and the painter's may round differently, so a channel may be off by 2.
    EXPECT_NEAR(qRed(fill), qRed(expected), 2);
    EXPECT_NEAR(qGreen(fill), qGreen(expected), 2);
    EXPECT_NEAR(qBlue(fill), qBlue(expected), 2);
    // The top row at mid-width belongs to the frame, clear of the rounded corners. It is only
    // required to differ from the fill; its exact colour is not checked.
    const QRgb frame = image.pixel(image.width() / 2, 0);
    EXPECT_NE(frame, fill);
}

TEST_F(InfoTest, OptionCardSquareTakesTheGivenColourElseItsAccent)
{
    const QColor given = QColor::fromRgba(0xFF123456);
    // Inside this test the local name hides the plain() helper above.
    auto *plain = mount(new COptionCard({.icon = mapIcon, .accentColor = CAccentColor::gray, .title = QStringLiteral("Types")}));
    auto *coloured = mount(new COptionCard({.icon = mapIcon, .accentColor = CAccentColor::gray, .title = QStringLiteral("Types"),
                                            .iconBackgroundColor = given}));
    // The cards are mounted once and the scheme changes under them, so the accent has to be looked
    // up again after each change. A colour kept from construction would fail in the dark pass,
    // provided the two grays differ, while the given colour must stay as it is.
    for (const CustomColorScheme *s : {&lightColorScheme(), &darkColorScheme()}) {
        host().theme().setScheme(*s);
        EXPECT_EQ(plain->iconButton()->background(), s->accentGray);
        EXPECT_EQ(coloured->iconButton()->background(), given);
    }
}

TEST_F(InfoTest, StatusHeaderCircle)
{
    struct Case {
        const char *name;
        IconData icon;
        UiText emoji;
        bool emojiShown;
        qreal padding;
    };
    // With both present the emoji wins over the icon. The padding follows what is shown: 20 around
    // an emoji, 16 around an icon, which makes the icon's circle 16 + 32 + 16 = 64 wide.
    const Case cases[] = {
        {"emoji and icon", checkIcon, QStringLiteral("🎉"), true, 20},
        {"icon", checkIcon, {}, false, 16},
    };
    for (const Case &c : cases) {
        auto *header = mount(new CStatusHeader({.icon = c.icon, .emoji = c.emoji, .title = QStringLiteral("Import complete"),
                                                .subtitle = QStringLiteral("42 items created"), .accentColor = CAccentColor::green}),
                             360);
        EXPECT_EQ(header->showsEmoji(), c.emojiShown) << c.name;
        EXPECT_EQ(header->circlePadding(), c.padding) << c.name;
        if (!c.emojiShown) {
            EXPECT_EQ(header->circleRect().width(), 16 + 32 + 16) << c.name;
        }
        // Half a pixel is allowed because a circle of even width cannot sit exactly centred on
        // whole pixels in a header of odd width.
        EXPECT_NEAR(header->circleRect().center().x(), header->width() / 2.0, 0.5) << c.name;
        host().column()->removeWidget(header);
        delete header;
    }
}

TEST_F(InfoTest, StatusHeaderWithoutEmojiOrIcon)
{
    // Sets neither icon nor emoji. What must happen then depends on ORDOVA_CHECKS, so both
    // branches below build the same header.
    auto build = [] { return new CStatusHeader({.title = QStringLiteral("Ready"), .subtitle = QStringLiteral("3 rows")}); };
#ifndef ORDOVA_CHECKS
    // A caller's fault: an empty circle, nothing else goes wrong.
    auto *header = mount(build(), 360);
    EXPECT_EQ(header->circleRect().width(), 16 + 32 + 16);
    // Cutting 20 from each side of the 64 wide circle leaves a square of 24, which lies 4 inside
    // the 32 wide place of the icon. The circle's edge is therefore outside the grab, and a single
    // colour there means that nothing was drawn.
    const QRect inside = header->circleRect().toRect().adjusted(20, 20, -20, -20);
    const QImage image = header->grab(inside).toImage();
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y), first) << "nothing is drawn in the circle";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // the window's threads make a plain fork unsafe
    // With the checks on, building the header must end the process with this message. EXPECT_DEATH
    // runs the statement in a child process, so the test run itself goes on, and the delete
    // disposes of the header should it be built after all.
    EXPECT_DEATH(delete build(), "icon is needed");
#endif
}

TEST_F(InfoTest, StatusHeaderNoteAndActions)
{
    auto *done = new CButton(CButtonType::primary, CButtonSize::medium, QStringLiteral("Done"));
    auto *again = new CButton(CButtonType::secondary, CButtonSize::medium, QStringLiteral("Import again"));
    auto *header = mount(new CStatusHeader({.icon = checkIcon, .title = QStringLiteral("Import complete"),
                                            .subtitle = QStringLiteral("42 items created"), .note = QStringLiteral("3 rows skipped"),
                                            .noteAccentColor = CAccentColor::orange, .accentColor = CAccentColor::green,
                                            .actions = {done, again}}),
                         400);
    // The note has an accent of its own, orange, which must not be replaced by the header's green.
    EXPECT_EQ(header->noteColor(), lightColorScheme().accentColor(CAccentColor::orange));
    // One centred row of the smallest width.
    EXPECT_EQ(done->geometry().right() + 1, again->x());
    // Half the row's width added to its left edge gives its centre: with the first button at 100
    // and the second ending at 300 that is 100 + 200 / 2 = 200, the middle of a header 400 wide.
    EXPECT_NEAR(done->x() + (again->geometry().right() + 1 - done->x()) / 2.0, header->width() / 2.0, 1);
    // Nothing may follow the buttons: the header ends at their lower edge.
    EXPECT_EQ(header->height(), again->geometry().bottom() + 1);
    auto *plainNote = mount(new CStatusHeader({.icon = checkIcon, .title = QStringLiteral("Ready"), .subtitle = QStringLiteral("3 rows"),
                                               .note = QStringLiteral("Nothing skipped")}),
                            400);
    // Without an accent for the note the colour falls back to the scheme's secondary text.
    EXPECT_EQ(plainNote->noteColor(), lightColorScheme().textSecondary);
}

TEST_F(InfoTest, Screenshot)
{
    host().add(new CSummaryCard(QStringLiteral("Lokace"), mapIcon, CAccentColor::green,
                                {QStringLiteral("Kuchyň"), QStringLiteral("Garáž"), QStringLiteral("Půda"), QStringLiteral("Sklep")}));
    // No names at all, to show the card as its header alone beside the filled one.
    host().add(new CSummaryCard(QStringLiteral("Tags"), infoIcon, CAccentColor::purple, {}));
    host().add(new CRichSummaryCard(QStringLiteral("Ready to import"),
                                    [](const CustomColorScheme &s) {
                                        return s.textStyles.regular14PrimaryTextSpan(
                                            QStringLiteral("The file holds "), {s.textStyles.bold14PrimaryTextSpan(QStringLiteral("42 items")),
                                                                                s.textStyles.regular14PrimaryTextSpan(QStringLiteral(" in 4 locations."))});
                                    },
                                    {new CStatusChip(QStringLiteral("CSV"), CAccentColor::primaryLight)}));
    host().add(new COptionCard({.icon = mapIcon, .accentColor = CAccentColor::orange, .title = QStringLiteral("Locations"),
                                .description = plain(QStringLiteral("Where things are kept.")),
                                .example = plain(QStringLiteral("For example:")),
                                .chips = {QStringLiteral("Kitchen"), QStringLiteral("Shelf 2")},
                                .iconBackgroundColor = QColor::fromRgba(0xFFE49329)}));
    host().add(new CContextCard(infoIcon, QStringLiteral("What is a type?"), plain(QStringLiteral("A type groups items that are alike."))));
    host().add(new CInfoTile({.icon = infoIcon, .title = QStringLiteral("<b>Box</b>"), .message = QStringLiteral("Štítky se vytisknou jako PDF."),
                              .accentColor = CAccentColor::primaryLight}));
    host().add(new CInfoBanner({.icon = warnIcon, .title = QStringLiteral("Missing location"), .message = QStringLiteral("Row 4"),
                                .accentColor = CAccentColor::orange, .variant = CInfoBannerVariant::minimal}));
    host().add(new CInfoBanner({.icon = warnIcon, .title = QStringLiteral("3 řádky přeskočeny"), .message = QStringLiteral("Opravte soubor a zkuste to znovu."),
                                .bullets = {QStringLiteral("Řádek 3: chybí název"), QStringLiteral("Row 9: unknown location")},
                                .accentColor = CAccentColor::red, .variant = CInfoBannerVariant::prominent}));
    // An emoji without an icon is a valid header; only the lack of both is a caller's fault.
    host().add(new CStatusHeader({.emoji = QStringLiteral("🎉"), .title = QStringLiteral("Import dokončen"),
                                  .subtitle = QStringLiteral("42 items created"), .note = QStringLiteral("3 rows skipped"),
                                  .noteAccentColor = CAccentColor::orange, .accentColor = CAccentColor::green,
                                  .actions = {new CButton(CButtonType::primary, CButtonSize::medium, QStringLiteral("Done"), [] {})}}));
    // The last card goes through mount() with a width of 420, after the others have been added, so
    // the column is complete when the picture is taken.
    mount(new CStatusHeader({.icon = checkIcon, .title = QStringLiteral("Ready to import"), .subtitle = QStringLiteral("42 rows"),
                             .accentColor = CAccentColor::primary}),
          420);
    shoot(QStringLiteral("info_cards"));
}

} // namespace
