/*
 * Checks the buttons on three levels: the style and layout arithmetic through static functions
 * that need no widget, the behaviour of live buttons under sent mouse and wheel events, and a
 * gallery of them all for a screenshot. The live tests put widgets into a themed host and settle
 * it before reading geometry or sending input. Where a press animates, a hand-moved clock is put
 * in scope before the host, so that it outlives the widgets running on it.
 */
#include "support/screen/themed_host.h"

#include "tovrik_ui/animation/manual_animation_clock.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/buttons/c_colored_icon_button.h"
#include "tovrik_ui/components/buttons/c_colored_icon_button_with_description.h"
#include "tovrik_ui/components/buttons/c_fab.h"
#include "tovrik_ui/components/buttons/c_filter_dropdown_button.h"
#include "tovrik_ui/components/buttons/c_glass_button.h"
#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/components/buttons/c_small_outlined_button.h"
#include "tovrik_ui/components/buttons/c_text_button.h"
#include "tovrik_ui/components/extra/c_colored_icon_button_horizontal_grid.h"
#include "tovrik_ui/components/extra/c_colored_icon_button_vertical_grid.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace tovrik_ui;

namespace {
constexpr IconData boxIcon{0xE390};  // "package"
constexpr IconData tagIcon{0xE478};  // "tag"
constexpr IconData scanIcon{0xEBB6}; // "scan"

// Returns its argument unchanged and marks the colours in the table below. They are written alpha
// first: 0x66FFFFFF is white at 102/255, or 40 %.
QRgb c(QRgb v) { return v; }
} // namespace

TEST(CButtonStyle, ColourAndSizeResolution)
{
    // One request and what it must resolve to in the light and the dark scheme. A missing callback
    // disables any type, while primaryDisabled looks disabled even with one. Once disabled, the
    // type and the custom colour no longer matter, so the three disabled rows expect the same four
    // colours.
    struct Row {
        const char *name;
        CButtonType type;
        bool callback;
        std::optional<QColor> background;
        QRgb lightContent, lightBackground, darkContent, darkBackground;
        bool disabled;
    };
    // fromRgba() takes the alpha from the value, which matters because the comparisons below use
    // rgba().
    const QColor custom = QColor::fromRgba(0xFF123456);
    const Row rows[] = {
        {"primary", CButtonType::primary, true, {}, c(0xFFFFFFFF), c(0xFF5155D1), c(0xFFFFFFFF), c(0xFF5155D1), false},
        {"primary without callback", CButtonType::primary, false, {}, c(0xFF86868B), c(0xFFFFFFFF), c(0x66FFFFFF), c(0xFF313243), true},
        {"primaryDisabled with callback", CButtonType::primaryDisabled, true, {}, c(0xFF86868B), c(0xFFFFFFFF), c(0x66FFFFFF), c(0xFF313243), true},
        {"secondary", CButtonType::secondary, true, {}, c(0xFF0F0F1B), c(0xFFFFFFFF), c(0xFFFFFFFF), c(0xFF3A3B4F), false},
        {"tertiary", CButtonType::tertiary, true, {}, c(0xFF515663), c(0xFFFFFFFF), c(0x99FFFFFF), c(0xFF313243), false},
        {"inset", CButtonType::inset, true, {}, c(0xFF242830), c(0xFFF0F1FE), c(0xCCFFFFFF), c(0xFF24242D), false},
        {"dangerous", CButtonType::dangerous, true, {}, c(0xFFFFFFFF), c(0xFFCD4266), c(0xFFFFFFFF), c(0xFFCD4266), false},
        {"dangerous with colour", CButtonType::dangerous, true, custom, c(0xFFFFFFFF), c(0xFF123456), c(0xFFFFFFFF), c(0xFF123456), false},
        {"disabled ignores colour", CButtonType::secondary, false, custom, c(0xFF86868B), c(0xFFFFFFFF), c(0x66FFFFFF), c(0xFF313243), true},
    };
    for (const Row &r : rows) {
        const CButton::Style light = CButton::resolve(lightColorScheme(), r.type, CButtonSize::medium, r.callback, r.background);
        const CButton::Style dark = CButton::resolve(darkColorScheme(), r.type, CButtonSize::medium, r.callback, r.background);
        EXPECT_EQ(light.disabled, r.disabled) << r.name;
        EXPECT_EQ(light.content.rgba(), r.lightContent) << r.name;
        EXPECT_EQ(light.background.rgba(), r.lightBackground) << r.name;
        EXPECT_EQ(dark.content.rgba(), r.darkContent) << r.name;
        EXPECT_EQ(dark.background.rgba(), r.darkBackground) << r.name;
        // The label carries its own colour, which must be set and equal to the content colour;
        // otherwise text and icon would differ.
        EXPECT_EQ(*light.label.color, light.content) << r.name;
    }
    struct SizeRow {
        CButtonSize size;
        QMarginsF padding;
        qreal radius, icon, gap;
        TextStyle label;
    };
    // Margins run left, top, right, bottom. Large differs from medium only in its vertical
    // padding, 16 instead of 12; small has its own radius, icon, gap and text size.
    const SizeRow sizes[] = {{CButtonSize::small, {8, 6, 8, 6}, 8, 16, 6, AppTextStyles::bold14()},
                             {CButtonSize::medium, {12, 12, 12, 12}, 12, 24, 12, AppTextStyles::bold16()},
                             {CButtonSize::large, {12, 16, 12, 16}, 12, 24, 12, AppTextStyles::bold16()}};
    for (const SizeRow &r : sizes) {
        const CButton::Style st = CButton::resolve(lightColorScheme(), CButtonType::primary, r.size, true);
        EXPECT_EQ(st.padding, r.padding);
        EXPECT_EQ(st.radius, r.radius);
        EXPECT_EQ(st.iconSize, r.icon);
        EXPECT_EQ(st.gap, r.gap);
        // Weight and size are compared instead of the whole style, because resolve() also puts the
        // content colour into the label.
        EXPECT_EQ(st.label.weight, r.label.weight);
        EXPECT_EQ(st.label.size, r.label.size);
    }
}

TEST(CButtonBehaviour, PrimaryDisabledStillCallsWithoutShrinking)
{
    ManualAnimationClock clock;
    ScopedAnimationClock scope(&clock);
    testsupport::ThemedHost host;
    int calls = 0;
    // Three buttons cover the cases: disabled look with a callback, ordinary type without one, and
    // ordinary type with one. The first and the last share the counter, so it must read 1, still
    // 1, then 2.
    auto *scanning = host.add(new CButton(CButtonType::primaryDisabled, CButtonSize::large, QStringLiteral("Scan"), [&] { ++calls; }));
    auto *busy = host.add(new CButton(CButtonType::primary, CButtonSize::large, QStringLiteral("Save")));
    auto *enabled = host.add(new CButton(CButtonType::primary, CButtonSize::large, QStringLiteral("Save"), [&] { ++calls; }));
    host.settle();
    QTest::mousePress(scanning, Qt::LeftButton, {}, QPoint(5, 5));
    clock.advance(500);
    // Half a second is enough for the enabled button below to shrink to 0.96, so a scale of
    // exactly 1 here means that no press animation ran.
    EXPECT_EQ(scanning->pressScale().scale(), 1.0);
    QTest::mouseRelease(scanning, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(scanning->style().disabled);

    QTest::mousePress(busy, Qt::LeftButton, {}, QPoint(5, 5));
    clock.advance(500);
    EXPECT_EQ(busy->pressScale().scale(), 1.0);
    QTest::mouseRelease(busy, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(calls, 1);

    QTest::mousePress(enabled, Qt::LeftButton, {}, QPoint(5, 5));
    clock.advance(500);
    EXPECT_NEAR(enabled->pressScale().scale(), 0.96, 0.002);
    QTest::mouseRelease(enabled, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(calls, 2);
}

TEST(CButtonBehaviour, IconOnlyButtonHasNoTrailingGap)
{
    CButton iconOnly(CButtonType::secondary, CButtonSize::small, QString(), [] {});
    iconOnly.setIcon(tagIcon);
    // Padding, icon, padding: 32 wide and 28 high. A gap of 6 kept for the missing label would
    // make it 38 wide.
    EXPECT_EQ(iconOnly.sizeHint(), QSize(8 + 16 + 8, 6 + 16 + 6));
}

TEST(CButtonBehaviour, LeadingViewFollowsTheIconWithoutAGapWhenThereIsNoLabel)
{
    // A plain widget of fixed size has no valid size hint: its fixed size counts.
    auto fixedSpinner = [] {
        auto *w = new QWidget;
        w->setFixedSize(20, 20);
        return w;
    };
    testsupport::ThemedHost host;
    auto *iconOnly = host.add(new CButton(CButtonType::primary, CButtonSize::medium, QString(), [] {}), Qt::AlignLeft);
    iconOnly->setIcon(boxIcon);
    iconOnly->setLeading(fixedSpinner());
    // Wider than the content needs, so that the centring shows: 200 less a padding of 12 on each
    // side leaves 176.
    iconOnly->setFixedWidth(200);
    auto *labelled = host.add(new CButton(CButtonType::primary, CButtonSize::medium, QStringLiteral("Save"), [] {}), Qt::AlignLeft);
    labelled->setIcon(boxIcon);
    labelled->setLeading(fixedSpinner());
    host.settle();
    // Content: icon 24, spinner 20 and its gap 12 = 56, centred in 176 from 12: 72; the spinner after the icon.
    const QRect lead = iconOnly->findChild<QWidget *>()->geometry();
    // The content starts at 12 + (176 - 56) / 2 = 72, and the icon's 24 put the spinner at 96. The
    // height is 12 + 24 + 12 = 48, so a spinner of 20 sits at 14. The lookup by type finds the
    // spinner as long as the button has no other child widget.
    EXPECT_EQ(lead, QRect(96, 14, 20, 20));
    // The gap after the spinner stays even without a label; only the one between icon and spinner
    // goes.
    EXPECT_EQ(iconOnly->sizeHint().width(), 12 + 24 + 20 + 12 + 12);
    // With a label the icon keeps its gap: icon, 12, spinner, 12, label.
    const QRect labelledLead = labelled->findChild<QWidget *>()->geometry();
    // This button is left at its natural width, so its content starts right at the padding and the
    // spinner at 48.
    EXPECT_EQ(labelledLead.left(), 12 + 24 + 12);
    EXPECT_EQ(labelledLead.width(), 20);
}

TEST(ColoredIconButtonGrids, VerticalGridArithmetic)
{
    // Five cells of at least 48 with four gaps of 8 need 272 of the 300; a sixth would need 328.
    // The spare width is shared out, (300 - 32) / 5 = 53.6 each, while the height stays 48.
    // Columns therefore start 61.6 apart and rows 56.
    const auto l = CColoredIconButtonVerticalGrid::layoutFor(300, 7);
    EXPECT_EQ(l.columns, 5);
    EXPECT_DOUBLE_EQ(l.cellWidth, 53.6);
    ASSERT_EQ(l.cells.size(), 7);
    EXPECT_EQ(l.cells[4], QRectF(4 * 61.6, 0, 53.6, 48));
    EXPECT_EQ(l.cells[5], QRectF(0, 56, 53.6, 48)); // the short last row starts at the left
    EXPECT_EQ(l.cells[6].left(), 61.6);
    EXPECT_EQ(l.height, 48 + 8 + 48);
    // Exactly one cell's width must still give one column.
    EXPECT_EQ(CColoredIconButtonVerticalGrid::layoutFor(48, 1).columns, 1);
    EXPECT_EQ(CColoredIconButtonHorizontalGrid::heightFor(CColoredButtonType::large, 2), 104);
    // With two rows, index 3 is the second cell of the second column: 48 + 8 = 56 both across and
    // down.
    EXPECT_EQ(CColoredIconButtonHorizontalGrid::cellFor(CColoredButtonType::large, 2, 3), QRect(56, 56, 48, 48));
    struct Row { CColoredButtonType type; qreal icon, outer; };
    for (Row r : {Row{CColoredButtonType::small, 16, 24}, Row{CColoredButtonType::big, 24, 36}, Row{CColoredButtonType::large, 28, 48}}) {
        EXPECT_EQ(CColoredIconButton::metrics(r.type).iconSize, r.icon);
        EXPECT_EQ(CColoredIconButton::metrics(r.type).outerSize, r.outer);
    }
}

TEST(ColoredIconButtonGrids, TheWheelScrollsTheHorizontalGridAndABarShowsThereIsMore)
{
    testsupport::ThemedHost host(lightColorScheme(), 320);
    // Thirty buttons in two rows make 15 columns. At 36 each they take 540 even without gaps, well
    // over the host's 320, so there is something to scroll.
    auto *grid = host.add(new CColoredIconButtonHorizontalGrid(CColoredButtonType::big, [](int) {
        return new CColoredIconButton(CColoredButtonType::big, QColor::fromRgba(0xFF42AF8B), tagIcon);
    }, 2, 30));
    host.settle();
    QScrollBar *bar = grid->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    const int cells = CColoredIconButtonHorizontalGrid::heightFor(CColoredButtonType::big, 2);
    EXPECT_EQ(grid->height(), cells + CColoredIconButtonHorizontalGrid::barSpace);
    // No band behind the cells, and the bar runs below them.
    EXPECT_FALSE(grid->widget()->autoFillBackground());
    EXPECT_FALSE(grid->viewport()->autoFillBackground());
    // The viewport ends where the cells do and the bar has a strip of its own below, so the thumb
    // never covers a button.
    EXPECT_EQ(grid->viewport()->height(), cells);
    EXPECT_GE(grid->scrollThumbRect().top(), cells);
    // Sends one wheel turn straight to the viewport, where a real one over the cells would arrive.
    // Angles are in eighths of a degree, 120 to a usual notch. sendEvent() returns after the event
    // is handled, so the bar can be read at once.
    auto wheel = [&](QPoint angle) {
        const QPointF at(40, 20);
        QWheelEvent event(at, grid->viewport()->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(grid->viewport(), &event);
    };
    // The grid has no vertical way to go, so a vertical turn has to move it sideways; a negative
    // angle goes forward.
    wheel(QPoint(0, -120)); // a mouse wheel turned down
    const int scrolled = bar->value();
    EXPECT_GT(scrolled, 0);
    wheel(QPoint(-120, 0)); // a sideways wheel or a touchpad
    EXPECT_GT(bar->value(), scrolled);
    // Ten notches back are more than the way come, so the value must stop at 0.
    wheel(QPoint(0, 1200));
    EXPECT_EQ(bar->value(), 0);
    // The thin bar along the bottom edge: its thumb's share of the track is the share shown.
    const QRectF thumb = grid->scrollThumbRect();
    ASSERT_FALSE(thumb.isEmpty());
    EXPECT_LE(thumb.height(), 4);
    // A QRectF's bottom is top plus height, without the missing pixel of QRect, so it can equal
    // the grid's height.
    EXPECT_EQ(thumb.bottom(), grid->height());
    // For a bar starting at 0, maximum plus page step is the whole content width and the page step
    // is the part in view. The tolerance leaves room for rounding.
    EXPECT_NEAR(thumb.width() / grid->width(), qreal(bar->pageStep()) / (bar->maximum() + bar->pageStep()), 0.02);
    // Nothing to scroll: no bar.
    auto *few = host.add(new CColoredIconButtonHorizontalGrid(CColoredButtonType::big, [](int) {
        return new CColoredIconButton(CColoredButtonType::big, QColor::fromRgba(0xFF42AF8B), tagIcon);
    }, 2, 4));
    host.settle();
    // Four buttons in two rows are just two columns, which fit into the width.
    EXPECT_TRUE(few->scrollThumbRect().isEmpty());
}

TEST(GlassButton, FollowsAChangedBackdrop)
{
    // A picture behind the button that changes on its own (the scanner's camera).
    class Camera : public QWidget {
    public:
        QColor colour = Qt::red;
    protected:
        void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), colour); }
    };
    testsupport::ThemedHost host(lightColorScheme(), 300);
    auto *stage = host.add(new QWidget);
    stage->setFixedHeight(120);
    auto *camera = new Camera;
    // Siblings stack in the order they are parented, so the camera has to come before the glass to
    // lie behind it.
    camera->setParent(stage);
    camera->setGeometry(0, 0, 268, 120);
    auto *glass = new CGlassButton(scanIcon, QStringLiteral("Zpět"), CGlassButtonSize::medium, [] {});
    glass->setParent(stage);
    glass->move(20, 20);
    host.settle();
    // Samples the middle of the picture the button holds, not the button as painted, so its icon
    // and label cannot affect the result. It is a function because the picture is replaced during
    // the test.
    const auto centre = [&] { return QColor(glass->backdrop().pixel(glass->backdrop().rect().center())); };
    ASSERT_FALSE(glass->backdrop().isNull());
    EXPECT_GT(centre().red(), 150);
    EXPECT_LT(centre().blue(), 10);
    camera->colour = Qt::blue;
    // update() only queues the repaint. The events are drained twice so that work queued by the
    // first round is also done before the colour is read.
    camera->update();
    testsupport::drainEvents();
    testsupport::drainEvents();
    EXPECT_GT(centre().blue(), 150);
    EXPECT_LT(centre().red(), 10);
    // Its own repaints (a hover, a press) take no new picture.
    const qint64 taken = glass->backdropCount();
    glass->update();
    testsupport::drainEvents();
    testsupport::drainEvents();
    EXPECT_EQ(glass->backdropCount(), taken);
}

TEST(FilterDropdown, ActiveTurnsIntoAPrimaryPanel)
{
    testsupport::ThemedHost host;
    auto *button = host.add(new CFilterDropdownButton(tagIcon, QStringLiteral("Všechny štítky"), [] {}));
    host.settle();
    EXPECT_EQ(button->look().fill.rgba(), 0xFFFFFFFFu);
    EXPECT_FALSE(button->look().shadows.isEmpty());
    button->setActive(true);
    EXPECT_EQ(button->look().fill.rgba(), 0xFF5155D1u);
    // The same live button must follow a scheme change: the active fill is alike in both schemes,
    // but the dark one has no shadows.
    host.theme().setScheme(darkColorScheme());
    EXPECT_EQ(button->look().fill.rgba(), 0xFF5155D1u);
    EXPECT_TRUE(button->look().shadows.isEmpty());
}

// Builds a gallery in one host and takes a picture of it at the end. No look is asserted here;
// what the test itself shows is that all of these combinations can be built and laid out together.
TEST(ButtonScreenshots, AllButtons)
{
    testsupport::ThemedHost host(lightColorScheme(), 460);
    const std::pair<CButtonType, const char *> types[] = {
        {CButtonType::primary, "Uložit změny"}, {CButtonType::primaryDisabled, "Skenovat"}, {CButtonType::secondary, "Zrušit"},
        {CButtonType::tertiary, "Přeskočit"},   {CButtonType::inset, "Vložit"},             {CButtonType::dangerous, "Smazat položku"}};
    for (auto [type, label] : types) {
        auto *row = new QWidget;
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        for (CButtonSize size : {CButtonSize::small, CButtonSize::medium, CButtonSize::large}) {
            // The labels are plain char strings with accented letters, so they have to be read as
            // UTF-8.
            auto *b = new CButton(type, size, QString::fromUtf8(label), [] {});
            if (size == CButtonSize::medium)
                b->setIcon(boxIcon);
            h->addWidget(b);
        }
        // The stretch takes up the spare width, leaving the buttons at their natural size.
        h->addStretch();
        host.add(row);
    }
    // An ordinary primary type, drawn disabled because it has no callback.
    auto *disabled = host.add(new CButton(CButtonType::primary, CButtonSize::medium, QStringLiteral("Bez akce (zakázáno)")));
    disabled->setIcon(scanIcon);
    auto *span = host.add(new CButton(CButtonType::secondary, CButtonSize::medium, QString(), [] {}));
    // The span is given as a function of the scheme, so its text style comes from the scheme it is
    // called with instead of being fixed here.
    span->setLabelSpan([](const CustomColorScheme &s) {
        return TextSpan{QStringLiteral("Tisk "), std::nullopt, {s.textStyles.regular14TertiaryTextSpan(QStringLiteral("(3 štítky)"))}};
    });
    auto *full = host.add(new CButton(CButtonType::primary, CButtonSize::large, QStringLiteral("Na celou šířku"), [] {}));
    full->setFullWidth(true);

    auto *small = new QWidget;
    auto *h = new QHBoxLayout(small);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new CIconButton(tagIcon, [] {}, CIconButtonSize::small));
    h->addWidget(new CIconButton(tagIcon, [] {}, CIconButtonSize::medium, QMargins(8, 8, 8, 8)));
    h->addWidget(new CTextButton(QStringLiteral("Zobrazit vše"), [] {}, QMargins(8, 4, 8, 4)));
    h->addWidget(new CSmallOutlinedButton(QStringLiteral("Ručně"), [] {}, false, tagIcon));
    h->addWidget(new CSmallOutlinedButton(QStringLiteral("Vybráno"), [] {}, true));
    h->addWidget(new CFab([] {}));
    h->addStretch();
    host.add(small);
    auto *filters = new QWidget;
    auto *f = new QHBoxLayout(filters);
    f->setContentsMargins(0, 0, 0, 0);
    f->addWidget(new CFilterDropdownButton(tagIcon, QStringLiteral("Uživatel"), [] {}));
    f->addWidget(new CFilterDropdownButton(tagIcon, QStringLiteral("Aktivní"), [] {}, true));
    host.add(filters);
    auto *colored = new QWidget;
    auto *cl = new QHBoxLayout(colored);
    cl->setContentsMargins(0, 0, 0, 0);
    const CustomColorScheme &s = lightColorScheme();
    cl->addWidget(new CColoredIconButton(CColoredButtonType::small, s.green, boxIcon));
    cl->addWidget(new CColoredIconButton(CColoredButtonType::big, s.orange, boxIcon));
    cl->addWidget(new CColoredIconButton(CColoredButtonType::large, s.purple, boxIcon, {}, Qt::white));
    cl->addWidget(new CColoredIconButtonWithDescription(new CColoredIconButton(CColoredButtonType::large, s.coral, tagIcon),
                                                        QStringLiteral("Štítek"), [] {}));
    cl->addStretch();
    host.add(colored);
    const QList<QColor> palette = s.accentColors();
    // The palette is repeated when there are more cells than colours, so it must not be empty. The
    // builder holds it by reference, so it must also stay alive as long as the grid may call the
    // builder.
    host.add(new CColoredIconButtonVerticalGrid(CColoredButtonType::large, [&](int i) {
        return new CColoredIconButton(CColoredButtonType::large, palette[i % palette.size()], boxIcon);
    }, 12));
    host.add(new CColoredIconButtonHorizontalGrid(CColoredButtonType::big, [&](int i) {
        return new CColoredIconButton(CColoredButtonType::big, palette[i % palette.size()], tagIcon);
    }, 2, 20));
    auto *glassBack = new QWidget;
    // A plain QWidget paints no background by default. Filling it from the palette puts a solid
    // colour behind the glass buttons for them to show.
    glassBack->setAutoFillBackground(true);
    QPalette gp;
    gp.setColor(QPalette::Window, QColor(40, 90, 70));
    glassBack->setPalette(gp);
    auto *g = new QHBoxLayout(glassBack);
    g->addWidget(new CGlassButton(scanIcon, QStringLiteral("Malé"), CGlassButtonSize::small, [] {}));
    g->addWidget(new CGlassButton(scanIcon, QStringLiteral("Střední"), CGlassButtonSize::medium, [] {}));
    g->addWidget(new CGlassButton(scanIcon, QString(), CGlassButtonSize::large, [] {}));
    host.add(glassBack);
    // Taken last, once every row has been added.
    host.shoot(QStringLiteral("buttons"));
    SUCCEED();
}
