/*
 * Mounts legend items, list charts, stat cards and stats sections in a test screen and checks
 * their texts, geometry, clicks and scrolling. The sample rows come from row() and rooms() and
 * pass through computeAllPercentages where percentages matter. A widget is mounted first, moved
 * along with advance() or settle() where it animates or scrolls, and then measured, so the order
 * of these calls carries meaning. Several tests delete the old widgets before mounting new ones,
 * to have the host to themselves.
 */
#include "chart_samples.h"
#include "support/screen/screen_test.h"

#include "tovrik_ui/components/buttons/c_small_outlined_button.h"
#include "tovrik_ui/components/charts/c_chart_empty_state.h"
#include "tovrik_ui/components/charts/c_legend_item.h"
#include "tovrik_ui/components/charts/c_legend_item_alt.h"
#include "tovrik_ui/components/charts/c_list_chart.h"
#include "tovrik_ui/components/charts/c_stat_card.h"
#include "tovrik_ui/components/charts/c_stats_section.h"
#include "tovrik_ui/components/core/c_scrollable_surface.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/feedback/progress_spinner.h"
#include "tovrik_ui/components/inputs/c_label.h"
#include "tovrik_ui/components/inputs/wrap_layout.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace chart_samples;
using namespace tovrik_ui;

namespace {

// The id is the label in lower case, which is what the tap and scroll checks look for, such as
// "garage" from "Garage". The percentage is left at its default for computeAllPercentages to fill.
CListChartData row(const QString &label, qint64 value, QColor color, IconData icon = {})
{
    return {.id = label.toLower(), .label = label, .icon = icon, .color = color, .value = value};
}

// Sorted from the largest down and adding up to 100, so each computed percentage equals the value
// and the first row sets the bar scale.
QList<CListChartData> rooms()
{
    return {row("Kitchen", 42, green, {0xE764, CIconStyle::duotone}), row("Bedroom", 28, blue, {0xE0CC, CIconStyle::duotone}),
            row("Garage", 15, orange, {0xECD6, CIconStyle::duotone}), row("Bathroom", 9, purple, {0xE79A, CIconStyle::duotone}),
            row("Office", 6, red, {0xE0EE, CIconStyle::duotone})};
}

// A wrap of widgets, `spacing` apart in a run and `runSpacing` between runs.
QWidget *wrapOf(const QList<QWidget *> &widgets, int spacing = 16, int runSpacing = 8)
{
    // Has no parent yet, so it belongs to the caller until it is mounted. Adding a widget to the
    // layout makes it a child of the box, and deleting the box deletes them all.
    auto *box = new QWidget;
    auto *wrap = new WrapLayout(spacing, box);
    wrap->setRunSpacing(runSpacing);
    wrap->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : widgets)
        wrap->addWidget(w);
    return box;
}

class ChartPiecesTest : public testsupport::ScreenTest {};

TEST_F(ChartPiecesTest, LegendItemBracketsAndStates)
{
    struct Case {
        std::optional<QString> value;
        std::optional<double> percentage;
        const char *text;
    };
    // A missing part takes its separator with it, and with both missing there are no empty
    // brackets. The 12.5 row shows that the legend rounds a half up to 13 as well.
    const Case cases[] = {{"42", 35, "(42 • 35%)"}, {"42", {}, "(42)"}, {{}, 10, "(10%)"}, {{}, {}, ""}, {{}, 12.5, "(13%)"}};
    for (const Case &c : cases) {
        auto *item = mount(new CLegendItem({.color = green, .label = QStringLiteral("Kitchen"), .value = c.value, .percentage = c.percentage}));
        EXPECT_EQ(item->valueText(), c.text);
        delete item;
    }

    // Selected without an action: bold and bordered, no fill, no button.
    auto *selected = mount(new CLegendItem({.color = green, .label = QStringLiteral("Pending"), .isSelected = true}));
    EXPECT_FALSE(selected->actionButton());
    EXPECT_EQ(selected->boxColor(), QColor(Qt::transparent));
    // Expandable and not selected: the caret 4 after the label, no button.
    auto *group = mount(new CLegendItem({.color = gray, .label = QStringLiteral("Others"), .isExpandable = true,
                                         .actionLabel = QStringLiteral("Show")}));
    // An action label alone is not enough: this item has one but is not selected.
    EXPECT_FALSE(group->actionButton());
    EXPECT_EQ(group->caretRect().left(), group->labelRect().right() + 4);
    // Selected with an action: the filled box and the button 8 after the brackets.
    auto *withAction = mount(new CLegendItem({.color = green, .label = QStringLiteral("Kitchen"), .value = QStringLiteral("42"),
                                              .isSelected = true, .actionLabel = QStringLiteral("Show")}));
    ASSERT_TRUE(withAction->actionButton());
    EXPECT_EQ(withAction->boxColor(), lightColorScheme().surfaceSubtle);
    // The label sits 8 after the 12 swatch inside 12 of padding.
    EXPECT_EQ(withAction->markerRect(), QRectF(12, withAction->markerRect().top(), 12, 12));
    EXPECT_EQ(withAction->labelRect().left(), 12 + 12 + 8);
    // User data is plain text.
    auto *markup = mount(new CLegendItem({.color = red, .label = QStringLiteral("<b>Box</b>")}));
    EXPECT_EQ(markup->accessibleName(), "<b>Box</b>");
}

TEST_F(ChartPiecesTest, LegendItemAltTexts)
{
    auto *item = mount(new CLegendItemAlt(purple, QStringLiteral("Toolbox"), 1234, 20, {0xE0EE}, false), 420);
    EXPECT_EQ(item->valueText(), "1234");
    EXPECT_EQ(item->percentageText(), "20%");
    EXPECT_EQ(item->opacity(), 0.4);
    // Czech texts do not group the digits either.
    setTexts(TextTable::of(std::make_shared<const int>(0), QStringLiteral("cs")));
    // The same item is read again after the switch; the usual Czech format would put a space after
    // the 1.
    EXPECT_EQ(item->valueText(), "1234");
}

TEST_F(ChartPiecesTest, ListChartBarsCompareWithTheLargestRow)
{
    QStringList taps;
    auto *chart = mount(new CListChart(list_chart_data::computeAllPercentages(rooms()),
                                       [&](const CListChartData &r) { taps.append(r.id); }, {.showPercentages = true}),
                        420);
    ASSERT_EQ(chart->items().size(), 5);
    // Each value over the largest, 42: 28 / 42 = 0.667 and 6 / 42 = 0.143. The bars thus compare
    // rows with each other, while the percentages are shares of the total.
    const double fractions[] = {1.0, 0.667, 0.357, 0.214, 0.143};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(chart->items()[i]->fraction(), fractions[i], 0.001) << i;
    // The legend gets only the percentage; the value stands in the row's own text, so it is not
    // shown twice.
    EXPECT_EQ(chart->items()[0]->legend()->valueText(), "(42%)");
    EXPECT_EQ(chart->items()[0]->valueText(), "42");
    // 12 between rows; the bars grow from empty over 600 ms.
    EXPECT_EQ(chart->items()[1]->y(), chart->items()[0]->geometry().bottom() + 1 + 12);
    // Must be read before the first advance(), while the bar is still near empty.
    EXPECT_LT(chart->items()[0]->shownFraction(), 0.1);
    advance(300);
    EXPECT_NEAR(chart->items()[0]->shownFraction(), 0.5, 0.05);
    // Brings the total to 700 ms, past the 600 of the animation, so the end value can be compared
    // exactly.
    advance(400);
    EXPECT_EQ(chart->items()[0]->shownFraction(), 1.0);
    EXPECT_NEAR(chart->items()[2]->barRect().width() * chart->items()[2]->shownFraction(),
                chart->items()[2]->barRect().width() * 0.357, 0.5);
    // The click lands on the legend inside the row, and the row's id must still reach the
    // callback.
    QTest::mouseClick(chart->items()[2]->legend(), Qt::LeftButton);
    EXPECT_EQ(taps, QStringList({"garage"}));
    delete chart;

    // A row spacing of 8 (the dashboard's); all zero: empty bars, percentages as given.
    QList<CListChartData> zeros{row("A", 0, red), row("B", 0, green)};
    // Set before the call, because with a total of 0 computeAllPercentages leaves the percentages
    // as they are.
    zeros[0].percentage = 12;
    chart = mount(new CListChart(list_chart_data::computeAllPercentages(zeros), {}, {.showPercentages = true, .rowSpacing = 8}), 420);
    // QRect::bottom() is top + height - 1, so the + 1 gives the first pixel below the row before
    // the spacing is added.
    EXPECT_EQ(chart->items()[1]->y(), chart->items()[0]->geometry().bottom() + 1 + 8);
    // The largest value is 0 here, so the fraction has to be 0 and not the result of 0 / 0.
    EXPECT_EQ(chart->items()[0]->fraction(), 0);
    EXPECT_EQ(chart->items()[0]->legend()->valueText(), "(12%)");
    delete chart;

    chart = mount(new CListChart({}, {}), 420);
    ASSERT_TRUE(chart->emptyState());
    EXPECT_EQ(chart->emptyState()->height(), 100);
    EXPECT_EQ(chart->emptyState()->shownText(), "-");
}

TEST_F(ChartPiecesTest, ListChartScrollsInsideItsMaximumHeight)
{
    QList<CListChartData> many = rooms();
    many << row("Closet", 4, yellow) << row("Basement", 3, gray) << row("Attic", 2, blue);
    auto *tall = mount(new CListChart(many, {}), 420);
    const int fullHeight = tall->height();
    EXPECT_FALSE(tall->scrollSurface());
    delete tall;

    auto *chart = mount(new CListChart(many, {}, {.maxHeight = 200}), 420);
    ASSERT_TRUE(chart->scrollSurface());
    // Proves that the limit of 200 really cuts something off; otherwise the scroll checks would
    // mean nothing.
    EXPECT_GT(fullHeight, 200);
    EXPECT_EQ(chart->height(), 200);
    EXPECT_TRUE(chart->scrollSurface()->canScroll());
    // A hint shows on the side with hidden rows: at the top just the lower one, at the far end
    // just the upper one.
    EXPECT_TRUE(chart->scrollSurface()->showsLowerHint());
    EXPECT_FALSE(chart->scrollSurface()->showsUpperHint());
    QScrollBar *bar = chart->scrollSurface()->content()->verticalScrollBar();
    bar->setValue(bar->maximum());
    settle();
    EXPECT_TRUE(chart->scrollSurface()->showsUpperHint());
    EXPECT_FALSE(chart->scrollSurface()->showsLowerHint());
}

TEST_F(ChartPiecesTest, StatCardLoadingAndTappable)
{
    int taps = 0;
    auto *loading = mount(new CStatCard(QStringLiteral("Items"), QStringLiteral("42"), {0xE390}, CAccentColor::green, {}, true), 200);
    ASSERT_TRUE(loading->spinner());
    EXPECT_EQ(loading->spinner()->size(), QSize(20, 20));
    // The spinner takes the place of the value. valueRect() has fractional coordinates and a
    // widget position has whole ones, hence toPoint().
    EXPECT_EQ(loading->spinner()->geometry().topLeft(), loading->valueRect().topLeft().toPoint());
    EXPECT_EQ(loading->accessibleName(), "Items"); // the caption still shows
    // No + 1 here: for a QRectF bottom() is top + height, unlike the whole-number rectangles of
    // widget geometry.
    EXPECT_EQ(loading->titleRect().top(), loading->valueRect().bottom());
    auto *card = mount(new CStatCard(QStringLiteral("Locations"), QStringLiteral("8"), {0xE316}, CAccentColor::orange, [&] { ++taps; }), 200);
    EXPECT_FALSE(card->spinner());
    // The value comes before the caption; while loading, the name left out the 42.
    EXPECT_EQ(card->accessibleName(), "8 Locations");
    QTest::mouseClick(card, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    // The icon square 12 after the border and padding; the texts 12 after it.
    EXPECT_EQ(card->iconRect().left(), 2 + 12);
    EXPECT_EQ(card->valueRect().left(), card->iconRect().right() + 12);
}

TEST_F(ChartPiecesTest, Screenshots)
{
    auto *first = mount(wrapOf({new CLegendItem({.color = green, .label = QStringLiteral("Active"), .value = QStringLiteral("42")}),
                                new CLegendItem({.color = orange, .label = QStringLiteral("Pending"), .value = QStringLiteral("12"), .isSelected = true}),
                                new CLegendItem({.color = red, .label = QStringLiteral("Expired"), .value = QStringLiteral("5")}),
                                new CLegendItem({.color = gray, .label = QStringLiteral("Others"), .isExpandable = true, .onTap = [] {}})}),
                        420);
    // The three wraps stay mounted together and land in one picture.
    mount(wrapOf({new CLegendItem({.color = green, .label = QStringLiteral("Kitchen"), .value = QStringLiteral("42"), .percentage = 35}),
                  new CLegendItem({.color = blue, .label = QStringLiteral("Bedroom"), .value = QStringLiteral("28"), .percentage = 22,
                                   .isSelected = true, .actionLabel = QStringLiteral("Show"), .onAction = [] {}}),
                  new CLegendItem({.color = orange, .label = QStringLiteral("Only Value"), .value = QStringLiteral("15")}),
                  new CLegendItem({.color = purple, .label = QStringLiteral("Only Percentage"), .percentage = 10}),
                  new CLegendItem({.color = orange, .label = QStringLiteral("Pending"), .icon = {0xE4E0, CIconStyle::duotone},
                                   .selectedIcon = {0xE4E0, CIconStyle::fill}, .isSelected = true})}),
          420);
    mount(wrapOf({new CLegendItemAlt(purple, QStringLiteral("Toolbox"), 30, 20, {0xE0EE}),
                  new CLegendItemAlt(green, QStringLiteral("Kitchen"), 45, 35, {0xE764}),
                  new CLegendItemAlt(orange, QStringLiteral("Garage"), 12, 10, {0xECD6}, false),
                  new CLegendItemAlt(blue, QStringLiteral("No Icon"), 8, 5)}),
          420);
    shoot("legend_items");
    Q_UNUSED(first);
    // findChildren returns its own list, so deleting does not disturb the loop. Only direct
    // children are listed, because a nested widget dies with its parent and would otherwise be
    // deleted twice.
    for (QWidget *w : host().findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        delete w;

    mount(new CStatsSection(new CLabel(QStringLiteral("Labels"), {.leadingIcon = {0xE478}}),
                            new CListChart(list_chart_data::computeAllPercentages(rooms()), {}, {.showPercentages = true})),
          420);
    QList<CListChartData> many = rooms();
    many << row("Closet", 4, yellow) << row("Basement", 3, gray) << row("Attic", 2, blue);
    // A lambda that does nothing is still a tap handler, where the {} in the chart above passes
    // none.
    auto *surface = new CSurface(CSurfaceType::card, new CListChart(list_chart_data::computeAllPercentages(many), [](const CListChartData &) {},
                                                                      {.showPercentages = true, .maxHeight = 200}));
    surface->setPadding({16, 16, 16, 16});
    mount(surface, 420);
    // Runs past the 600 ms of the bars, so the picture shows them at full length.
    advance(700);
    shoot("list_chart");
    for (QWidget *w : host().findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        delete w;

    auto *row1 = new QWidget;
    auto *cards = new QHBoxLayout(row1);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(12);
    cards->addWidget(new CStatCard(QStringLiteral("Items"), QStringLiteral("42"), {0xE390}, CAccentColor::green));
    cards->addWidget(new CStatCard(QStringLiteral("Locations"), QStringLiteral("8"), {0xE316}, CAccentColor::orange, [] {}));
    cards->addWidget(new CStatCard(QStringLiteral("Expiring"), QStringLiteral("5"), {0xE4E0}, CAccentColor::red, {}, true));
    mount(row1, 420);
    mount(new CStatsSection(new CLabel(QStringLiteral("Overview"), {.description = QStringLiteral("Max: 50, Avg: 6"), .leadingIcon = {0xE150}}),
                            new CStatCard(QStringLiteral("Categories (a caption that is far too long to fit)"), QStringLiteral("12"), {0xE478},
                                          CAccentColor::purple)),
          420);
    shoot("stat_cards");
}

TEST_F(ChartPiecesTest, StatsSectionFramesItsContent)
{
    auto *section = mount(new CStatsSection(new CLabel(QStringLiteral("Overview"), {.description = QStringLiteral("Max: 50, Avg: 6"), .leadingIcon = {0xE150}}),
                                            new CStatCard(QStringLiteral("Categories"), QStringLiteral("12"), {0xE478}, CAccentColor::purple)),
                          420);
    EXPECT_EQ(section->surface()->y(), section->label()->geometry().bottom() + 1 + 12);
    // The surface is placed relative to the section, the section relative to the host, so y() is
    // taken off to compare both in the section's coordinates.
    EXPECT_EQ(section->surface()->geometry().bottom(), section->geometry().bottom() - section->y());
    EXPECT_EQ(section->surface()->child()->geometry().top(), 16 + 2);
    EXPECT_GE(host().height(), section->geometry().bottom() + 1 + 16);
}

TEST_F(ChartPiecesTest, LongScrollingListChartMakesOnlyTheRowsInView)
{
    QList<CListChartData> many;
    for (int i = 0; i < 5000; ++i)
        many.append(row(QStringLiteral("Label %1").arg(i), 5000 - i, green));
    auto *chart = mount(new CListChart(many, {}, {.maxHeight = 250}), 420);
    EXPECT_EQ(chart->height(), 250);
    // items() holds only the rows made for the current view, not all 5000, so it is read again
    // after scrolling.
    const int shown = chart->items().size();
    EXPECT_GT(shown, 2);
    EXPECT_LT(shown, 10);
    QScrollBar *bar = chart->scrollSurface()->content()->verticalScrollBar();
    bar->setValue(bar->maximum());
    settle();
    // last() on an empty list is not allowed, so an empty view has to stop the test first.
    ASSERT_FALSE(chart->items().isEmpty());
    // The scroll must have brought in the rows of the far end: counting from 0, the last of 5000
    // is 4999.
    EXPECT_EQ(chart->items().last()->data().id, "label 4999");
    EXPECT_LT(chart->items().size(), 10);
    // The last row ends at the bottom of the view.
    EXPECT_EQ(chart->items().last()->geometry().bottom() + 1, chart->scrollSurface()->content()->viewport()->height());
}

} // namespace
