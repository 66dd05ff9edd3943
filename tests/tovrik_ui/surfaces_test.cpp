/*
 * Checks panels, icons, labels and scroll hints at three levels: colours returned by static
 * functions such as CSurface::resolve, state and sizes of live widgets, and pixels read back from
 * what was painted. Widget tests build a local ThemedHost, add widgets to it and call settle
 * before they measure; after a change of visibility or scheme they settle again. Expected looks
 * are written out as ARGB numbers, while the contrast test compares ratios with contrast::minimum.
 * One test just draws samples for a picture.
 */
#include "support/screen/themed_host.h"

#include "tovrik_ui/components/core/c_divider.h"
#include "tovrik_ui/components/core/c_scrollable_surface.h"
#include "tovrik_ui/components/core/c_scrollbar.h"
#include "tovrik_ui/components/core/c_selectable_surface.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/guidance/c_text_divider.h"
#include "tovrik_ui/components/icon/c_circle_icon.h"
#include "tovrik_ui/components/icon/c_icon_text.h"
#include "tovrik_ui/components/text/c_small_label.h"
#include "tovrik_ui/components/buttons/c_colored_icon_button.h"
#include "tovrik_ui/components/extra/c_status_chip.h"
#include "tovrik_ui/theme/contrast.h"
#include "tovrik_ui/utils/text_block.h"

#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <gtest/gtest.h>

using namespace tovrik_ui;

// Each row gives one type's look in the light scheme and its fill in the dark one. In light, five
// types share the white fill and differ by border or shadow at most; in dark, the seven fills all
// differ, while border and shadow follow one rule checked for each row. The colours are ARGB:
// 0x32FFFFFF is white at 50/255, about a fifth opaque.
TEST(Surfaces, LookOfEveryTypeInBothSchemes)
{
    const QList<BoxShadow> soft = CSurfaceColors::softShadow(), strong = CSurfaceColors::strongShadow(), none;
    struct Row {
        CSurfaceType type;
        QRgb lightFill, lightBorder;
        QList<BoxShadow> lightShadow;
        QRgb darkFill;
    };
    const Row rows[] = {
        {CSurfaceType::card, 0xFFFFFFFF, 0xFFFFFFFF, soft, 0xFF282937},
        {CSurfaceType::elevated, 0xFFFFFFFF, 0xFFFFFFFF, soft, 0xFF3A3B4F},
        {CSurfaceType::elevated2, 0xFFFFFFFF, 0xFFFFFFFF, soft, 0xFF45465E},
        {CSurfaceType::selected, 0xFFFFFFFF, 0xFF000000, strong, 0xFF5155D1},
        {CSurfaceType::input, 0xFFFFFFFF, 0xFFFFFFFF, soft, 0xFF313243},
        {CSurfaceType::transparent, 0x32FFFFFF, 0x32FFFFFF, none, 0x32FFFFFF},
        {CSurfaceType::subtle, 0xFFF0F1FE, 0xFFF0F1FE, none, 0xFF24242D},
    };
    for (const Row &r : rows) {
        const CSurface::Look light = CSurface::resolve(lightColorScheme(), r.type);
        const CSurface::Look dark = CSurface::resolve(darkColorScheme(), r.type);
        EXPECT_EQ(light.fill.rgba(), r.lightFill) << int(r.type);
        EXPECT_EQ(light.border.rgba(), r.lightBorder) << int(r.type);
        EXPECT_EQ(light.shadows, r.lightShadow) << int(r.type);
        EXPECT_EQ(dark.fill.rgba(), r.darkFill) << int(r.type);
        EXPECT_EQ(dark.border, dark.fill) << int(r.type); // no visible border and no shadow in the dark scheme
        EXPECT_TRUE(dark.shadows.isEmpty()) << int(r.type);
    }
    EXPECT_TRUE(CSurface::resolve(lightColorScheme(), CSurfaceType::card, std::nullopt, false).shadows.isEmpty());
    EXPECT_EQ(CSurface::resolve(lightColorScheme(), CSurfaceType::selected, std::nullopt, true, QColor(Qt::red)).border, QColor(Qt::red));
    EXPECT_EQ(CSurfaceColors::headerFill(lightColorScheme(), CSurfaceType::selected).rgba(), 0xFF5155D1u);
}

// A border in the fill's colour must not add a second coat at the edge. On the transparent type it
// would show: alpha 50 over alpha 50 gives 50 + 50 * 205/255, about 90, so the edge would differ
// from the middle. The card covers the opaque case.
TEST(Surfaces, TheBorderInTheFillColourIsInvisible)
{
    for (const auto *scheme : {&lightColorScheme(), &darkColorScheme()}) {
        for (CSurfaceType type : {CSurfaceType::transparent, CSurfaceType::card}) {
            testsupport::ThemedHost host(*scheme);
            auto *surface = host.add(new CSurface(type));
            surface->setFixedSize(120, 60);
            surface->setShadow(false);
            host.settle();
            QImage image(surface->size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            // DrawChildren alone leaves out the window background, so on the cleared image the
            // pixels come from the surface itself.
            surface->render(&image, {}, {}, QWidget::DrawChildren);
            const QRgb fill = image.pixel(60, 30);
            // Points at mid-side, away from the corners: the two outermost pixels on the left and
            // top, the last one on the right (119 of 120) and at the bottom (59 of 60).
            for (QPoint edge : {QPoint(0, 30), QPoint(1, 30), QPoint(60, 0), QPoint(60, 1), QPoint(119, 30), QPoint(60, 59)})
                EXPECT_EQ(image.pixel(edge), fill) << int(type) << " " << scheme->isDark() << " at " << edge.x() << "," << edge.y();
        }
    }
}

TEST(Surfaces, ShadowsAreCastOutsideTheLayoutInTheLightSchemeOnly)
{
    testsupport::ThemedHost host;
    // A zero-margin row: the shadows reach past its edges without taking any room in it.
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(40);
    auto *card = new CSurface(CSurfaceType::card);
    auto *selected = new CSurface(CSurfaceType::selected);
    auto *subtle = new CSurface(CSurfaceType::subtle);
    for (CSurface *s : {card, selected, subtle}) {
        s->setFixedSize(80, 40);
        h->addWidget(s);
    }
    h->addStretch();
    host.add(row);
    host.settle();
    EXPECT_EQ(row->height(), 40);

    // Darkness a few pixels below each panel's bottom edge, against the page background.
    auto below = [&](CSurface *s) {
        // The whole host is grabbed because the shadow lies outside the panel. The result is above
        // zero when the pixel is darker than the page; the background is read from the current
        // scheme, so the measure still holds after a switch to dark.
        const QImage image = host.grab().toImage();
        const QPoint p = s->mapTo(&host, QPoint(s->width() / 2, s->height() + 4));
        return qGray(host.theme().scheme().background.rgb()) - qGray(image.pixel(p));
    };
    const int cardShade = below(card), selectedShade = below(selected);
    EXPECT_GT(cardShade, 0);
    EXPECT_GT(selectedShade, cardShade); // the strong shadow
    EXPECT_EQ(below(subtle), 0);

    card->setShadow(false);
    EXPECT_EQ(below(card), 0);
    card->setShadow(true);
    // Hiding the panel must take its shadow along. The layout moves the subtle panel into the free
    // place, but that one casts no shadow, so the sampled pixel still shows the plain page.
    selected->hide();
    host.settle();
    EXPECT_EQ(below(selected), 0);
    selected->show();
    host.theme().setScheme(darkColorScheme());
    host.settle();
    EXPECT_EQ(below(card), 0);
    EXPECT_EQ(below(selected), 0);
    host.theme().setScheme(lightColorScheme());
    host.settle();
    EXPECT_EQ(below(selected), selectedShade);

    // A splitter would take a shadow layer in as a pane of its own.
    auto *splitter = host.add(new QSplitter);
    // QSplitter makes panes of child widgets without addWidget, so passing it as the parent is
    // enough; two surfaces must give two panes.
    new CSurface(CSurfaceType::card, nullptr, splitter);
    new CSurface(CSurfaceType::card, nullptr, splitter);
    host.settle();
    EXPECT_EQ(splitter->count(), 2);
}

TEST(Surfaces, SelectableSurfaceSwitchesToTheSelectedLook)
{
    testsupport::ThemedHost host;
    int taps = 0;
    auto *label = new CSmallLabel(QStringLiteral("Vyber mě"));
    auto *surface = host.add(new CSelectableSurface(false, [&] { ++taps; }, label, CSurfaceType::elevated, QMargins(12, 12, 12, 12)));
    host.settle();
    // The click at (4, 4) lands in the 12-pixel padding, not on the label: the padding must react
    // too.
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(taps, 1);
    surface->setSelected(true);
    EXPECT_EQ(surface->look().border.rgba(), 0xFF000000u);
    EXPECT_EQ(surface->look().shadows, CSurfaceColors::strongShadow());
}

// Content 600 high in a surface of at most 250 has to scroll. The checks put the limit for the
// upper hint between 5 (hidden) and 11 (shown) from the start; the lower hint is gone at 10 before
// the end.
TEST(Surfaces, ScrollHintsFollowThePosition)
{
    testsupport::ThemedHost host;
    auto *area = new QScrollArea;
    auto *content = new QWidget;
    content->setFixedSize(200, 600);
    area->setWidget(content);
    auto *surface = host.add(new CScrollableSurface(area, 250, 8));
    host.settle();
    testsupport::drainEvents();
    QScrollBar *bar = area->verticalScrollBar();
    // Above 20, maximum - 10 is at least 11, so the position used near the end still lies where
    // the upper hint is due.
    ASSERT_GT(bar->maximum(), 20);
    EXPECT_FALSE(surface->showsUpperHint());
    EXPECT_TRUE(surface->showsLowerHint());
    bar->setValue(5);
    EXPECT_FALSE(surface->showsUpperHint());
    bar->setValue(11);
    EXPECT_TRUE(surface->showsUpperHint());
    EXPECT_TRUE(surface->showsLowerHint());
    bar->setValue(bar->maximum() - 10);
    EXPECT_TRUE(surface->showsUpperHint());
    EXPECT_FALSE(surface->showsLowerHint());
    EXPECT_LE(surface->height(), 250);

    auto *fits = new QScrollArea;
    auto *small = new QWidget;
    // 50 high fits into 250: the position is start and end at once, so neither hint may show.
    small->setFixedSize(100, 50);
    fits->setWidget(small);
    auto *fitting = host.add(new CScrollableSurface(fits, 250));
    host.settle();
    testsupport::drainEvents();
    EXPECT_FALSE(fitting->showsUpperHint());
    EXPECT_FALSE(fitting->showsLowerHint());
}

TEST(Icons, SquareAndCircleIcons)
{
    testsupport::ThemedHost host;
    auto *medium = host.add(new CSquareIcon(IconData{0xE390}, CAccentColor::green, CSquareIconSize::medium));
    auto *circle = host.add(new CSquareIcon(IconData{0xE390}, CAccentColor::green, CSquareIconSize::medium, true));
    auto *square = host.add(new CSquareIcon(IconData{0xE390}, CAccentColor::orange, CSquareIconSize::small));
    auto *notRound = host.add(new CCircleIcon(IconData{0xE390}, CAccentColor::orange, CCircleIconSize::small));
    host.settle();
    EXPECT_EQ(medium->sizeHint(), QSize(48, 48));
    EXPECT_TRUE(circle->isCircle());
    EXPECT_FALSE(notRound->isCircle());
    EXPECT_EQ(square->grab().toImage(), notRound->grab().toImage());
    // The circle leaves its corners empty; the square fills them with the tint.
    const QImage round = circle->grab().toImage(), box = medium->grab().toImage();
    // In a 48-pixel icon the circle's radius is 24, and (6, 6) is about 25 from the middle, just
    // outside it.
    EXPECT_NE(round.pixel(6, 6), box.pixel(6, 6));
    EXPECT_EQ(toString(CSquareIconSize::large), "CSquareIconSize.large");
    EXPECT_EQ(toString(CCircleIconSize::small), "CCircleIconSize.small");
}

TEST(Icons, IconTextPlaceholderGapAndColours)
{
    testsupport::ThemedHost host;
    auto *empty = host.add(new CIconText(IconData{0xE316}, QString(), 16, QStringLiteral("—")));
    auto *wide = host.add(new CIconText(IconData{0xE316}, QStringLiteral("Sklep"), 20, QStringLiteral("—"), std::nullopt,
                                        std::nullopt, 12));
    host.settle();
    EXPECT_EQ(empty->shownText(), "—");
    EXPECT_EQ(empty->iconColor().rgba(), 0xFF515663u);
    EXPECT_EQ(empty->textColor().rgba(), 0xFF0F0F1Bu);
    EXPECT_EQ(wide->gap(), 12);
    // 20 for the icon and 12 for the gap, plus the text as TextBlock measures it, so the expected
    // width follows the font instead of a fixed number.
    EXPECT_EQ(wide->sizeHint().width(), 20 + 12 + qRound(TextBlock(QStringLiteral("Sklep"), AppTextStyles::regular14()).lineSize().width()));
}

// The host is 200 wide, too narrow for this text on one line. The second check makes sure the
// layout gave the label the height its wrapped lines need.
TEST(Icons, ASmallLabelWraps)
{
    testsupport::ThemedHost host(lightColorScheme(), 200);
    auto *label = host.add(new CSmallLabel(QStringLiteral("Naposledy ověřeno před 3 dny – Příliš žluťoučký kůň úpěl ďábelské ódy")));
    host.settle();
    EXPECT_GT(label->block().lineCount(label->width()), 1);
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
}

TEST(SurfaceScreenshots, SurfacesIconsAndDividers)
{
    testsupport::ThemedHost host(lightColorScheme(), 440);
    auto row = [&](std::initializer_list<QWidget *> widgets) {
        auto *w = new QWidget;
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(12);
        for (QWidget *x : widgets)
            h->addWidget(x);
        h->addStretch();
        host.add(w);
    };
    auto surface = [](CSurfaceType type, const char *name) {
        auto *s = new CSurface(type, new CSmallLabel(QString::fromUtf8(name)));
        s->setPadding(QMargins(12, 12, 12, 12));
        return s;
    };
    row({surface(CSurfaceType::card, "card"), surface(CSurfaceType::elevated, "elevated"), surface(CSurfaceType::elevated2, "elevated2"),
         surface(CSurfaceType::selected, "selected")});
    auto *dashed = surface(CSurfaceType::input, "přerušovaný okraj");
    dashed->setDashed(true);
    dashed->setRadius(4);
    row({surface(CSurfaceType::input, "input"), surface(CSurfaceType::transparent, "transparent"), surface(CSurfaceType::subtle, "subtle"), dashed});
    host.add(new CDivider);
    host.add(new CTextDivider(QStringLiteral("nebo")));
    row({new CSquareIcon(IconData{0xE390}, CAccentColor::green, CSquareIconSize::small),
         new CSquareIcon(IconData{0xE390}, CAccentColor::primary, CSquareIconSize::medium),
         new CSquareIcon(IconData{0xE390}, CAccentColor::purple, CSquareIconSize::large),
         new CSquareIcon(IconData{0xE316}, CAccentColor::orange, CSquareIconSize::medium, true),
         new CCircleIcon(IconData{0xE316}, CAccentColor::gray, CCircleIconSize::medium)});
    row({new CIconText(IconData{0xE316}, QStringLiteral("Kuchyň › Spíž"), 16, QStringLiteral("—")),
         new CIconText(IconData{0xE478}, QString(), 20, QStringLiteral("—"), QColor::fromRgba(0xFFE49329))});
    host.add(new CSmallLabel(QStringLiteral("Naposledy ověřeno před 3 dny – Příliš žluťoučký kůň úpěl ďábelské ódy")));
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    auto *list = new QWidget;
    auto *v = new QVBoxLayout(list);
    for (int i = 1; i <= 12; ++i)
        v->addWidget(new CSmallLabel(QStringLiteral("Změna č. %1: počet 3 → 4").arg(i)));
    area->setWidget(list);
    area->setWidgetResizable(true);
    new CScrollbar(area, true);
    auto *scrollable = new CScrollableSurface(area, 160, 8);
    host.add(new CSurface(CSurfaceType::card, scrollable));
    host.settle();
    // setValue clamps to the current range, which depends on the laid-out sizes, so it comes after
    // settle.
    area->verticalScrollBar()->setValue(40);
    host.shoot(QStringLiteral("surfaces_icons"));
    SUCCEED();
}

TEST(Surfaces, ContentOnASelectedSurfaceKeepsThreeToOneAgainstItInBothSchemes)
{
    // Anchors the formula: white against black is (1 + 0.05) / (0 + 0.05) = 21.
    EXPECT_DOUBLE_EQ(contrast::ratio(Qt::white, Qt::black), 21.0);
    // The fault this guards: in dark a selected card is filled with the primary colour, so a
    // primary label square and an orange chip drew at about 1:1 and 2:1.
    const CustomColorScheme &dark = darkColorScheme();
    const QColor darkSelected = CSurface::resolve(dark, CSurfaceType::selected).fill;
    // The two asserts prove that the hard cases exist: primary all but vanishes on the selected
    // fill, and orange is too faint on its own tint there. If the scheme's colours change so that
    // this no longer holds, the test stops instead of passing without having tried them.
    ASSERT_LT(contrast::ratio(dark.primary, darkSelected), 1.01);
    ASSERT_LT(contrast::ratio(dark.orange, contrast::over(dark.orangeTint20(), darkSelected)), contrast::minimum);

    for (const CustomColorScheme *s : {&lightColorScheme(), &darkColorScheme()}) {
        const char *name = s->isDark() ? "dark" : "light";
        const QColor fill = CSurface::resolve(*s, CSurfaceType::selected).fill;
        QList<QColor> squares = s->accentColors();
        squares << s->primary << s->primaryLight << s->primaryDark;
        for (const QColor &square : squares) {
            // An invalid colour means no ring, and then the square's own colour is the edge.
            // Together the two checks tie the ring to need: too little contrast without a ring
            // fails the first, a ring on a square with enough contrast fails the second.
            const QColor ring = contrast::ringOn(*s, fill, square);
            const QColor edge = ring.isValid() ? ring : square;
            EXPECT_GE(contrast::ratio(edge, fill), contrast::minimum) << name << " square " << qPrintable(square.name());
            // A square that stands out on its own keeps its look.
            if (contrast::ratio(square, fill) >= contrast::minimum) {
                EXPECT_FALSE(ring.isValid()) << name << " " << qPrintable(square.name());
            }
        }
        for (CAccentColor accent : {CAccentColor::green, CAccentColor::orange, CAccentColor::red, CAccentColor::yellow, CAccentColor::primary,
                                    CAccentColor::purple, CAccentColor::primaryLight, CAccentColor::primaryDark, CAccentColor::gray}) {
            // Content stands on the chip, not on the bare surface, so it is measured against the
            // tint laid over the fill.
            const QColor chip = contrast::over(s->accentTint20For(accent), fill);
            EXPECT_GE(contrast::ratio(CStatusChip::restingContent(*s, accent, fill), chip), contrast::minimum) << name << " chip " << int(accent);
            EXPECT_EQ(CStatusChip::restingLabelStyle(*s, accent, fill).color, CStatusChip::restingContent(*s, accent, fill));
        }
        for (const QColor &text : {s->textPrimary, s->textSecondary, s->textTertiary})
            EXPECT_GE(contrast::ratio(contrast::legibleOn(*s, fill, text), fill), contrast::minimum) << name << " text " << qPrintable(text.name(QColor::HexArgb));
    }
    // Without a surface a chip keeps its accent.
    EXPECT_EQ(CStatusChip::restingContent(dark, CAccentColor::orange), dark.orange);
}

TEST(Surfaces, ASquareWithARingShowsTheRingAlongItsEdge)
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    const QColor primary = darkColorScheme().primary;
    image.fill(primary);
    {
        // The scope ends the painter, so the drawing is finished before the pixels are read.
        QPainter painter(&image);
        CColoredIconButton::paintSquare(painter, QRectF(8, 8, 24, 24), CColoredButtonType::small, primary, {}, Qt::white, Qt::white);
    }
    // (20, 8) is in the middle of the square's first row. White has a red of 255, while the dark
    // selected fill that this primary matches has 81, so 200 tells them apart and leaves room for
    // smoothed edges.
    EXPECT_GT(qRed(image.pixel(20, 8)), 200) << "the top edge";
    EXPECT_EQ(image.pixelColor(20, 20), primary) << "the inside keeps the square's colour";
}
