/*
 * Checks the card widgets for geometry, state and painting, mostly on a test screen. A typical
 * test builds a card from its options, gives it a width through mount(), drives it with mouse
 * events, setters or advance(), and then reads the card's accessors. Order matters: sizes are read
 * after mounting, and the end state of an animation only after enough time has been advanced. The
 * selection colours and the clamped text are checked without mounting anything, the latter by
 * comparing pixels. The last test places the cards together and takes one picture of them.
 */
#include "support/screen/screen_test.h"

#include "tovrik_ui/animation/c_pressable_wrapper.h"
#include "tovrik_ui/components/buttons/c_colored_icon_button.h"
#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/components/cards/c_card.h"
#include "tovrik_ui/components/cards/c_card_header.h"
#include "tovrik_ui/components/cards/c_dashboard_stat_card.h"
#include "tovrik_ui/components/cards/c_detailed_selectable_card.h"
#include "tovrik_ui/components/cards/c_labeled_card.h"
#include "tovrik_ui/components/cards/c_navigation_card.h"
#include "tovrik_ui/components/cards/c_selectable_card.h"
#include "tovrik_ui/components/cards/clamped_text.h"
#include "tovrik_ui/components/cards/expanding_box.h"
#include "tovrik_ui/components/extra/c_chip.h"
#include "tovrik_ui/components/icon/c_square_icon.h"
#include "tovrik_ui/theme/text_styles.h"
#include "tovrik_ui/utils/text_block.h"

#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace tovrik_ui;

namespace {

constexpr IconData packageIcon{0xE390}; // "package"
constexpr IconData usersIcon{0xE4D6};   // "users"
constexpr IconData dotsIcon{0xE208};    // "dots-three-vertical"

// A fixed-size block standing in for a caller's component.
QWidget *block(int w, int h)
{
    // The block has no parent yet, so whatever it is handed to has to adopt it. Its fixed size
    // lets tests add its height straight into an expected card height.
    auto *widget = new QWidget;
    widget->setFixedSize(w, h);
    return widget;
}

// Wraps a text in a builder that picks its style when it is called with a scheme, not here. The
// text is captured by value, because the lambda outlives the argument it was made from.
TextSpanBuilder tertiary(const QString &text)
{
    return [text](const CustomColorScheme &s) { return s.textStyles.regular14TertiaryTextSpan(text); };
}

// The inherited screen test supplies host(), mount(), advance() and shoot(); the cards need no
// setup beyond that.
class CardsTest : public testsupport::ScreenTest {};

// Runs four option sets through the same height sums. The table separates three rules that are
// easy to mix up: the caret follows the callback, even with no content to show; the 8 of bottom
// padding follows the presence of a child, even while it is collapsed; and the content's height
// needs both a child and the expanded state.
TEST_F(CardsTest, CardHeaderFollowsItsOptions)
{
    struct Case {
        const char *name;
        bool callback;
        int trailing;
        bool child;
        bool expanded;
        bool caret;
        int bottomPadding;
    };
    const Case cases[] = {
        {"plain", false, 1, false, false, false, 0},
        {"expanded without content", true, 0, false, true, true, 0},
        {"content while collapsed", true, 0, true, false, true, 8},
        {"content without callback", false, 0, true, true, false, 8},
    };
    for (const Case &c : cases) {
        QList<QWidget *> trailing;
        for (int i = 0; i < c.trailing; ++i)
            trailing << block(40, 20);
        // The lambda is wrapped in std::function because a bare lambda and nullptr have no common
        // type for the conditional. Null stands for a card without a callback.
        auto *card = new CCard({.trailing = trailing,
                                .isExpanded = c.expanded,
                                .onExpandedChanged = c.callback ? std::function<void(bool)>([](bool) {}) : nullptr,
                                .title = QStringLiteral("6 Items"),
                                .expandedChild = c.child ? block(100, 50) : nullptr});
        mount(card, 360);
        CCardHeader *header = card->header();
        EXPECT_EQ(header->hasCaret(), c.caret) << c.name;
        // The row is as high as its tallest part: the title, the 24 caret or the 20 trailing
        // block. No case has both caret and trailing block, so the conditional need not weigh
        // them. With a caret and a title lower than 24, the content case gives 16 + 24 + 8 = 48.
        const qreal rowHeight = std::max<qreal>(header->titleRect().height(), c.caret ? 24 : (c.trailing ? 20 : 0));
        EXPECT_EQ(header->height(), int(std::ceil(16 + rowHeight)) + c.bottomPadding) << c.name;
        // The content may be null, which counts as a height of 0, the same as a collapsed child.
        const int content = card->content() ? card->content()->height() : 0;
        EXPECT_EQ(content, c.child && c.expanded ? 50 : 0) << c.name;
        // The surface: 2 of border around 16 of padding left, right and below, none above.
        EXPECT_EQ(card->height(), header->height() + content + 16 + 4) << c.name;
        // The card leaves the column and is deleted, so the next case is measured without it.
        host().column()->removeWidget(card);
        delete card;
    }
}

// Walks the header from left to right: icon button, title, chip, caret. Each position is derived
// from the neighbour before it, so the check holds whatever width the title text gets from the
// font.
TEST_F(CardsTest, CardTrailingGapsAndCaret)
{
    auto *chip = new CChip(CChipType::big, QStringLiteral("5/6"));
    auto *card = mount(new CCard({.iconButton = new CColoredIconButton(CColoredButtonType::small, Qt::gray, packageIcon),
                                  .trailing = {chip},
                                  .onExpandedChanged = [](bool) {},
                                  .title = QStringLiteral("Overene")}),
                       360);
    CCardHeader *header = card->header();
    EXPECT_EQ(header->titleRect().left(), 24 + 16); // the small icon button and its gap
    // The title's edge can be fractional while widget geometry is whole pixels, hence the
    // rounding.
    EXPECT_EQ(chip->geometry().left(), qRound(header->titleRect().right() + 16));
    // QRect::right() is the last pixel inside the rectangle, so 1 is added to get the true edge
    // before the gap of 8. A chip at 200 that is 50 wide has right() 249, and the caret starts at
    // 258.
    EXPECT_EQ(header->caretRect().left(), chip->geometry().right() + 1 + 8);
    EXPECT_EQ(header->caretRect().right(), header->width());
}

// A click asks the callback for the opposite state, and the callback applies it with
// setExpanded(). The test follows one opening and one closing and looks at the opening halfway as
// well as at its end.
TEST_F(CardsTest, CardExpandsThroughItsCaller)
{
    // Declared before the card is built because the callback captures it by reference. It is
    // assigned by the time the first click can call the callback.
    CCard *card = nullptr;
    QList<bool> asked;
    card = mount(new CCard({.onExpandedChanged =
                                [&](bool expanded) {
                                    asked << expanded;
                                    card->setExpanded(expanded);
                                },
                            .title = QStringLiteral("History"),
                            .expandedChild = block(100, 80)}),
                 360);
    const int collapsed = card->height();
    QTest::mouseClick(card->header(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(asked, QList<bool>{true});
    // Stops partway through the animation, so the height must lie strictly between collapsed and
    // fully open. A card that jumped to its end state would fail here.
    advance(80);
    EXPECT_GT(card->header()->caretTurn(), 0.5); // ease-out: most of the turn early
    EXPECT_LT(card->header()->caretTurn(), 1);
    EXPECT_GT(card->height(), collapsed);
    EXPECT_LT(card->height(), collapsed + 80);
    advance(200);
    EXPECT_EQ(card->header()->caretTurn(), 1);
    // This 80 is the height of the child block, not the time advanced above. The rest of the card
    // keeps its height while it opens.
    EXPECT_EQ(card->height(), collapsed + 80);
    QTest::mouseClick(card->header(), Qt::LeftButton, {}, QPoint(20, 20));
    advance(300);
    // The second request is false because the card was expanded by then. The list also shows that
    // one click makes exactly one request.
    EXPECT_EQ(asked, (QList<bool>{true, false}));
    EXPECT_EQ(card->height(), collapsed);
    // Once closed, the child is really hidden, not just squeezed into a content box of no height.
    EXPECT_FALSE(card->content()->child()->isVisible());
}

// Press and release are sent separately, since the highlight has to be read while the button is
// still down. The child is there to be shown, so an unchanged height proves that the missing
// callback is what keeps the card closed.
TEST_F(CardsTest, CardWithoutCallbackHighlightsButChangesNothing)
{
    auto *card = mount(new CCard({.title = QStringLiteral("6 Items"), .expandedChild = block(100, 50)}), 360);
    const int before = card->height();
    QTest::mousePress(card->header(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(card->header()->ink().isActive());
    QTest::mouseRelease(card->header(), Qt::LeftButton, {}, QPoint(20, 20));
    // Leaves time for an expansion to run; without it, an animation started by mistake might not
    // have changed the height yet.
    advance(300);
    EXPECT_FALSE(card->isExpanded());
    EXPECT_EQ(card->height(), before);
}

// Two cards that differ only in their hidden value must give the same pixels, and a third with the
// value shown must not. This catches a value that is drawn faintly or still takes up room, which
// showsValue() alone would not tell.
TEST_F(CardsTest, StatCardWithHiddenValueShowsTheIconAlone)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *a = new CDashboardStatCard({.icon = usersIcon, .color = Qt::blue, .value = QStringLiteral("5"), .label = QStringLiteral("Members"), .hideValue = true});
    auto *b = new CDashboardStatCard({.icon = usersIcon, .color = Qt::blue, .value = QStringLiteral("999"), .label = QStringLiteral("Members"), .hideValue = true});
    auto *shown = new CDashboardStatCard({.icon = usersIcon, .color = Qt::blue, .value = QStringLiteral("5"), .label = QStringLiteral("Members")});
    for (QWidget *card : {static_cast<QWidget *>(a), static_cast<QWidget *>(b), static_cast<QWidget *>(shown)}) {
        // One width for the three cards, so that a longer value such as "999" cannot change the
        // picture through the row's layout.
        card->setFixedWidth(180);
        layout->addWidget(card);
    }
    mount(row, 600);
    // Images of different sizes are unequal from the start, so a size mismatch stops the test here
    // and is not reported as a difference in pixels.
    ASSERT_EQ(a->size(), b->size());
    EXPECT_EQ(a->grab().toImage(), b->grab().toImage()); // the value is not drawn at all
    // Both cards hold "5", so hideValue is the one option that differs. Without this check the
    // comparison above would also pass if no card ever drew its value.
    EXPECT_NE(a->grab().toImage(), shown->grab().toImage());
    EXPECT_FALSE(a->showsValue());
}

// Asks the static selectionLook() for colours directly, with no widget and no current theme
// involved. Passing the scheme in lets one test cover light and dark.
TEST_F(CardsTest, SelectionLookInBothSchemes)
{
    const CustomColorScheme &light = lightColorScheme(), &dark = darkColorScheme();
    const QColor orange = QColor::fromRgba(0xFFE49329);
    struct Case {
        const CustomColorScheme *scheme;
        bool selected;
        // Colours are written as 0xAARRGGBB. The alpha 0x33 is 51 of 255, which is 0.2, the tint
        // of the dark selected case.
        QRgb fill, border;
        bool shadow;
    };
    const Case cases[] = {
        {&light, true, 0xFFFFFFFF, orange.rgba(), true},   // white, framed in the accent
        {&dark, true, 0x33E49329, 0x33E49329, false},       // the 20 % tint, no visible frame
        {&light, false, 0xFFFFFFFF, 0xFFFFFFFF, true},
        {&dark, false, 0xFF313243, 0xFF313243, false},
    };
    for (const Case &c : cases) {
        const CSurface::Look look = CSelectableCard::selectionLook(*c.scheme, c.selected, CAccentColor::orange, CSurfaceType::input);
        EXPECT_EQ(look.fill.rgba(), c.fill);
        EXPECT_EQ(look.border.rgba(), c.border);
        // Here only the presence of a shadow is compared: the light scheme has one with or without
        // selection, the dark scheme has none. Which shadow a selected light card gets is checked
        // after the loop.
        EXPECT_EQ(!look.shadows.isEmpty(), c.shadow);
    }
    EXPECT_EQ(CSelectableCard::selectionLook(light, true, CAccentColor::orange, CSurfaceType::input).shadows, CSurfaceColors::strongShadow());
}

// Covers two animations of one card: the check mark that appears on selection, and the shrinking
// while pressed, which happens even though the card has no tap action.
TEST_F(CardsTest, SelectableCardPopsItsCheckAndShrinksWithoutTap)
{
    auto *card = mount(new CSelectableCard({.accentColor = CAccentColor::orange,
                                            .title = QStringLiteral("Single item"),
                                            .subtitle = tertiary(QStringLiteral("In the application it is one piece."))}),
                       300);
    EXPECT_EQ(card->checkMark().opacity(), 0);
    card->setSelected(true);
    // The overshoot lasts for a moment that is not known exactly, so the scale is sampled in steps
    // of 16 and the largest value kept. The loop runs for t = 0 to 144, ten steps, 160 in total.
    qreal largest = 0;
    for (int t = 0; t < 150; t += 16) {
        advance(16);
        largest = std::max(largest, card->checkMark().scale());
    }
    EXPECT_GT(largest, 1.0); // elastic: it overshoots before it settles
    // Brings the total to 210, by which time the mark must rest at exactly full size and full
    // opacity.
    advance(50);
    EXPECT_EQ(card->checkMark().opacity(), 1);
    EXPECT_EQ(card->checkMark().scale(), 1);
    EXPECT_EQ(card->subtitleBlock().plainText(), "In the application it is one piece.");

    QTest::mousePress(card, Qt::LeftButton, {}, QPoint(20, 20));
    advance(200);
    // The shrinking is animated too, so it is read after advancing and while the button is still
    // held.
    EXPECT_LT(card->pressScale().scale(), 0.99);
    EXPECT_FALSE(card->ink().isActive()); // no tap action: no splash
    QTest::mouseRelease(card, Qt::LeftButton, {}, QPoint(20, 20));
}

// The card does not select itself: its tap handler flips the selection, and the selection opens
// the child. Time has to be advanced before the new height can be read.
TEST_F(CardsTest, DetailedCardShowsItsChildWhileSelected)
{
    int taps = 0;
    // Captured by reference in onTap, so it has to exist before the card does and be assigned
    // before the click.
    CDetailedSelectableCard *card = nullptr;
    card = mount(new CDetailedSelectableCard({.accentColor = CAccentColor::green,
                                              .title = QStringLiteral("Instances"),
                                              .caption = QStringLiteral("Type"),
                                              .iconButton = new CColoredIconButton(CColoredButtonType::small, Qt::gray, packageIcon),
                                              .selectedChild = block(100, 60),
                                              .onTap =
                                                  [&] {
                                                      ++taps;
                                                      card->setSelected(!card->isSelected());
                                                  }}),
                 320);
    const int closed = card->height();
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, 10));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(card->pressScale().scale(), 1); // no press effect
    advance(300);
    // Opening adds a gap of 16 and the child's 60, so the card grows by 76.
    EXPECT_EQ(card->height(), closed + 16 + 60);
    EXPECT_TRUE(card->selectedContent()->child()->isVisible());
    EXPECT_EQ(card->checkMark().opacity(), 1);
}

// Compares a card without onTap to one with it. The first has no pressable wrapper at all, so
// pressable() is null and must be tested before use.
TEST_F(CardsTest, LabeledCardPressesOnlyWithATap)
{
    int taps = 0;
    auto *still = new CLabeledCard({.label = QStringLiteral("Location"), .child = block(100, 30)});
    auto *tappable = new CLabeledCard({.label = QStringLiteral("Count"), .child = block(100, 30), .onTap = [&] { ++taps; }, .isSelected = true});
    host().add(still);
    mount(tappable, 300);
    EXPECT_EQ(still->pressable(), nullptr);
    EXPECT_EQ(still->surface()->type(), CSurfaceType::elevated);
    ASSERT_NE(tappable->pressable(), nullptr);
    // The click goes to the surface, in the surface's own coordinates, and still has to reach the
    // card's tap action.
    QTest::mouseClick(tappable->surface(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(taps, 1);
    // Selected without a colour: framed in 0xFF5155D1 over that colour at 10 %.
    const CSurface::Look look = tappable->surface()->look();
    EXPECT_EQ(tappable->surface()->type(), CSurfaceType::selected);
    // The alpha 0x1A is 26, which is 10 % of 255 (25.5) rounded up. The colour part equals that of
    // the border.
    EXPECT_EQ(look.fill.rgba(), 0x1A5155D1u);
    EXPECT_EQ(look.border.rgba(), 0xFF5155D1u);
    // Clearing the selection gives the surface the same type as the card that was never selected,
    // without any time being advanced.
    tappable->setSelected(false);
    EXPECT_EQ(tappable->surface()->type(), CSurfaceType::elevated);
}

// The caption is far wider than the child block of 40, so a card sized by its child alone would
// fail.
TEST_F(CardsTest, LabeledCardIsAtLeastAsWideAsItsCaption)
{
    // Side by side at their own widths, a narrow child must not cut the caption.
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *card = new CLabeledCard({.label = QStringLiteral("Unselected location"), .child = block(40, 20)});
    layout->addWidget(card);
    // The stretch takes the spare width of the row. Without it the card would be widened towards
    // 400 and pass whatever its own width is.
    layout->addStretch();
    mount(row, 400);
    const qreal caption = TextBlock(QStringLiteral("Unselected location"), AppTextStyles::regular14()).lineSize().width();
    // The caption needs room for the border and 12 of padding on both sides. With a border of 2,
    // that is the caption plus 28.
    EXPECT_GE(card->width(), caption + 2 * (CSurface::borderWidth + 12));
}

// Sets a card without a subtitle beside one whose subtitle is too long, and checks where title and
// subtitle end up.
TEST_F(CardsTest, NavigationCardSubtitle)
{
    const QString longText = QStringLiteral("Printing, scanning and importing labels of every location, type and tag, "
                                            "with everything the application remembers of them, in one long sentence.");
    auto *plain = new CNavigationCard({.title = QStringLiteral("Printing"), .leading = new CSquareIcon(packageIcon, CAccentColor::primary)});
    auto *clamped = new CNavigationCard({.title = QStringLiteral("Printing"), .subtitle = longText,
                                         .leading = new CSquareIcon(packageIcon, CAccentColor::primary)});
    host().add(plain);
    mount(clamped, 320);
    EXPECT_TRUE(plain->subtitleRect().isNull());
    // Without a subtitle the title is centred on the leading icon's row, with no gap under it.
    EXPECT_NEAR(plain->titleRect().center().y(), plain->height() / 2.0, 1);
    // One line is ascent plus descent, without any extra line spacing, so two lines are simply
    // twice that.
    const qreal line = AppTextStyles::regular14().metrics().ascent() + AppTextStyles::regular14().metrics().descent();
    EXPECT_EQ(clamped->subtitleRect().top(), clamped->titleRect().bottom() + 4);
    EXPECT_NEAR(clamped->subtitleRect().height(), 2 * line, 1); // at most two lines
}

// A clamped text lays out only what its lines can hold: a megabyte without a space, or one that
// a line could swallow whole (spaces after one word), shows its first lines, the last with "…".
TEST_F(CardsTest, ClampedTextLaysOutOnlyWhatItsLinesHold)
{
    const TextStyle style = AppTextStyles::regular16().copyWith(Qt::black);
    const struct {
        const char *what;
        // The expected line count sits next to the text: the unbroken one fills the four lines
        // allowed, while the one with spaces stops after its first line and is still marked as
        // cut.
        QString text;
        qsizetype lines;
    } cases[] = {{"unbroken", QString(1 << 20, QLatin1Char('x')), 4},
                 {"spaces", QStringLiteral("Drill") + QString(1 << 20, QLatin1Char(' ')) + QStringLiteral("bits"), 1},
                 {"short", QStringLiteral("Spare batteries"), 1}};
    for (const auto &c : cases) {
        // Names the case in any failure below, which the shared assertions would not do by
        // themselves.
        SCOPED_TRACE(c.what);
        ClampedText clamped(4);
        clamped.setText(c.text, style);
        const QList<TextBlock> &lines = clamped.lines(300);
        // Has to be an ASSERT: last() on an empty list is not allowed, so the test must stop if
        // the count is wrong.
        ASSERT_EQ(lines.size(), c.lines);
        // The length tells whether a cut is expected: two texts have over a million characters,
        // the short one has 15.
        EXPECT_EQ(lines.last().plainText().endsWith(QChar(0x2026)), c.text.size() > 100);
        // The limit comes to 1505, against 1048576 characters in the unbroken text. Laying out the
        // whole text would break it even if the visible lines were right.
        EXPECT_LE(clamped.laidOutLength(), 5 * 301);
    }
}

// A clamped text paints its lines from the breaking it measured (and its cut last line from the
// one layout it measured it with): the pixels are those of each line drawn on its own.
TEST_F(CardsTest, ClampedTextPaintsWhatItsLinesSay)
{
    const TextStyle style = AppTextStyles::regular16().copyWith(Qt::black);
    const QString words = QStringLiteral("Spare batteries, a tape measure and the screwdrivers sit in the kitchen drawer. ").repeated(8);
    // Four ways of breaking: in the middle of a word, between words with a cut at the end, with
    // leading spaces, and a text that fits on one line.
    for (const QString &text : {QString(1 << 20, QLatin1Char('x')), words, QStringLiteral("  Drill bits and a level"), QStringLiteral("Spare batteries")}) {
        SCOPED_TRACE(text.left(12).toStdString());
        ClampedText clamped(4);
        clamped.setText(text, style);
        const qreal lineHeight = style.metrics().ascent() + style.metrics().descent();
        QImage painted(300, 120, QImage::Format_ARGB32_Premultiplied);
        // Copies size and format. Both images are then filled, because a new QImage starts with
        // undefined pixels that would spoil the comparison.
        QImage expected = painted;
        painted.fill(Qt::white);
        expected.fill(Qt::white);
        {
            QPainter painter(&painted);
            // Paints before lines() has been asked for, so paint() has to break the text for the
            // rectangle's width of 300 by itself.
            clamped.paint(painter, QRectF(0, 0, 300, 4 * lineHeight));
        }
        {
            // The painter lives in its own block, as the one above does, so that it has finished
            // with its image before the two are compared.
            QPainter painter(&expected);
            qreal y = 0;
            // The same width of 300 must be used here as in the painted rectangle, or the lines
            // would break elsewhere. Rows follow one another at the line height without a gap.
            for (const TextBlock &line : clamped.lines(300)) {
                line.paintLine(painter, QRectF(0, y, 300, lineHeight));
                y += lineHeight;
            }
        }
        EXPECT_TRUE(painted == expected);
    }
}

// Puts the cards in several states into one picture: dashed, selected, hidden value, opened child,
// long subtitle. States are set through the options, so no clicks are needed.
TEST_F(CardsTest, Screenshot)
{
    bool expanded = true;
    // The callback does nothing but is not empty, which is what gives these cards their caret.
    // They have no child, so being expanded shows in the header alone.
    auto makeCard = [&](const QString &title, bool dashed) {
        auto *card = new CCard({.trailing = {new CIconButton(dotsIcon, [] {}, CIconButtonSize::medium, QMargins(8, 8, 8, 8))},
                                .isExpanded = expanded,
                                .onExpandedChanged = [](bool) {},
                                .title = title,
                                .isDashed = dashed});
        return card;
    };
    host().add(new CCard({.trailing = {new CChip(CChipType::big, QStringLiteral("5/6"))}, .title = QStringLiteral("6 Items")}));
    host().add(makeCard(QStringLiteral("Overene"), false));
    host().add(makeCard(QStringLiteral("Neovereno"), true));
    // Selected and unselected cards share a row, which shows the two looks side by side at the
    // same height.
    auto *choices = new QWidget;
    auto *row = new QHBoxLayout(choices);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    row->addWidget(new CSelectableCard({.accentColor = CAccentColor::orange, .title = QStringLiteral("Single item"),
                                        .subtitle = tertiary(QStringLiteral("In the application it is and will be one piece.")),
                                        .isSelected = true}));
    row->addWidget(new CSelectableCard({.accentColor = CAccentColor::orange, .title = QStringLiteral("Multiple pieces"),
                                        .subtitle = tertiary(QStringLiteral("I want to record multiple pieces."))}));
    host().add(choices);
    auto *stats = new QWidget;
    auto *statsRow = new QHBoxLayout(stats);
    statsRow->setContentsMargins(0, 0, 0, 0);
    statsRow->setSpacing(12);
    statsRow->addWidget(new CDashboardStatCard({.icon = packageIcon, .color = QColor::fromRgba(0xFF42AF8B), .value = QStringLiteral("42"), .label = QStringLiteral("Items")}));
    statsRow->addWidget(new CDashboardStatCard({.icon = usersIcon, .color = QColor::fromRgba(0xFF7C7FF2), .value = QStringLiteral("5"), .label = QStringLiteral("Members"), .hideValue = true}));
    host().add(stats);
    host().add(new CDetailedSelectableCard({.accentColor = CAccentColor::green, .title = QStringLiteral("Each piece has its own code"),
                                            .caption = QStringLiteral("Instances"),
                                            .iconButton = new CColoredIconButton(CColoredButtonType::small, QColor::fromRgba(0xFF8E92FE), packageIcon),
                                            .isSelected = true,
                                            .selectedChild = new CLabeledCard({.label = QStringLiteral("Count"), .child = block(80, 24), .onTap = [] {}})}));
    host().add(new CLabeledCard({.label = QStringLiteral("Location"), .child = block(80, 24), .onTap = [] {}, .isSelected = true}));
    host().add(new CNavigationCard({.title = QStringLiteral("Label printing"),
                                    .subtitle = QStringLiteral("Print QR-coded labels as PDF or on a Bluetooth label printer, with every option you need"),
                                    .leading = new CSquareIcon(packageIcon, CAccentColor::orange),
                                    .onTap = [] {}}));
    // The cards above were placed with add(), which takes no width. Mounting an empty widget last
    // supplies the width of 420 before the picture is taken.
    mount(new QWidget, 420);
    shoot(QStringLiteral("cards"));
}

} // namespace
