/*
 * Makes the fixed data and widgets for the gallery's chart samples. The helpers in the unnamed
 * namespace each fill one data struct or wrap widgets, and children() strings the results into one
 * flat list, with headings in front of the groups. Colours are read from the scheme passed in and
 * stored as plain values, so another scheme needs a new call. distributionPoints() stands apart
 * because the owner of that pie asks for its points again when the option changes, while
 * children() merely slots the finished widget in.
 */
#include "tovrik/presentation/pages/components/charts_section_samples.h"

#include "tovrik/presentation/pages/components/gallery_layout.h"
#include "tovrik_ui/components/charts/c_bar_chart.h"
#include "tovrik_ui/components/charts/c_legend_item.h"
#include "tovrik_ui/components/charts/c_legend_item_alt.h"
#include "tovrik_ui/components/charts/c_list_chart.h"
#include "tovrik_ui/components/charts/c_pie_chart.h"
#include "tovrik_ui/components/charts/c_stat_card.h"
#include "tovrik_ui/components/charts/c_stats_section.h"
#include "tovrik_ui/components/inputs/c_label.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/utils/text_span_view.h"

namespace tovrik::charts_samples {

using namespace tovrik_ui;
using gallery_layout::framed;
using gallery_layout::gapBox;

namespace {

constexpr int headingGap = 8;

IconData icon(char32_t codePoint, CIconStyle style = CIconStyle::regular) { return IconData{codePoint, style}; }

// A heading and the gap under it: two children of the section.
QList<QWidget *> heading(const QString &text)
{
    // The style is given as a function of the scheme, so no scheme has to be passed to this
    // helper.
    auto *title = TextSpanView::plain(UiText(text), [](const CustomColorScheme &s) { return s.textStyles.bold16Primary(); });
    return {title, gapBox(headingGap)};
}

QWidget *row(const QList<QWidget *> &widgets) { return gallery_layout::rowOf(widgets, 12, true); }

QWidget *wrap(const QList<QWidget *> &widgets) { return gallery_layout::wrapOf(widgets, 16, 8); }

// The id is the label in lower case, "Kitchen" giving "kitchen", so two points of one chart need
// labels that differ in more than case. The percentage is left at 0; the value carries the size of
// the slice.
CPieChartData point(const QString &label, qint64 value, const QColor &color, IconData shown = {}, IconData selected = {})
{
    return CPieChartData{.id = label.toLower(), .label = UiText(label), .value = value, .color = color, .percentage = 0,
                         .icon = shown, .selectedIcon = selected};
}

CPieChart *pie(QList<CPieChartData> points, double threshold, bool tappable)
{
    CPieChartOptions options;
    options.maxSize = 400;
    // An empty lambda still counts as a handler that is set, so a tappable pie differs from one
    // whose onTap was left alone, although nothing is done with the tap here.
    if (tappable)
        options.onTap = [](const std::optional<CPieChartData> &) {};
    return new CPieChart(std::move(points), threshold, UiText(QStringLiteral("Others")), options);
}

// Wraps a chart or text in a titled section. The options are the caller's extras for the label; a
// leading icon set in them is replaced by the one passed separately.
CStatsSection *statsSection(const QString &label, char32_t leadingIcon, QWidget *child, CLabelOptions more = {},
                            const QMargins &padding = {16, 16, 16, 16})
{
    more.leadingIcon = icon(leadingIcon);
    return new CStatsSection(new CLabel(UiText(label), std::move(more)), child, padding);
}

// Without a short label the field stays empty and does not become an empty text. Both branches of
// the condition must have the same type, hence the spelled-out optional.
CBarChartData bar(const QString &label, std::optional<QString> shortLabel, double value, const QColor &color)
{
    return CBarChartData{.label = UiText(label), .shortLabel = shortLabel ? std::optional<UiText>(UiText(*shortLabel)) : std::nullopt,
                         .value = value, .color = color};
}

// Bar k of the adaptive samples: "Day k+1", short "k+1", (7k mod 50) + 20.
QList<CBarChartData> dayBars(int count, const std::function<QColor(int)> &color)
{
    // The values run from 20 to 69, so no bar is ever flat: k = 0 gives 20, k = 7 gives 49 + 20 =
    // 69, and k = 8 wraps to 6 + 20 = 26. They repeat after 50 bars, so in the sample of 60 the
    // bar for k = 50 is 20 again.
    QList<CBarChartData> bars;
    for (int k = 0; k < count; ++k)
        bars << bar(QStringLiteral("Day %1").arg(k + 1), QString::number(k + 1), (7 * k) % 50 + 20, color(k));
    return bars;
}

// The keys of the values are series ids. They must be the same strings as the ids in the series
// list that goes to CBarChart::grouped(), which is why children() keeps them in constants used for
// both.
CGroupedBarChartData group(const QString &label, std::optional<QString> shortLabel, const QHash<QString, double> &values)
{
    return CGroupedBarChartData{.label = UiText(label),
                                .shortLabel = shortLabel ? std::optional<UiText>(UiText(*shortLabel)) : std::nullopt,
                                .values = values};
}

// The percentage is only a placeholder here; children() passes the rows through
// computeAllPercentages() before a chart gets them.
CListChartData listRow(const QString &label, qint64 value, const QColor &color, char32_t codePoint)
{
    return CListChartData{.id = label.toLower(), .label = UiText(label), .icon = icon(codePoint, CIconStyle::duotone),
                          .color = color, .value = value, .percentage = 0};
}

// The five values add up to 100, so each one equals its share of the total in percent. Rows added
// by a caller change that.
QList<CListChartData> rooms(const CustomColorScheme &s)
{
    return {listRow(QStringLiteral("Kitchen"), 42, s.green, 0xE764), listRow(QStringLiteral("Bedroom"), 28, s.accent, 0xE0CC),
            listRow(QStringLiteral("Garage"), 15, s.orange, 0xECD6), listRow(QStringLiteral("Bathroom"), 9, s.purple, 0xE79A),
            listRow(QStringLiteral("Office"), 6, s.red, 0xED16)};
}

QWidget *statCards()
{
    // Passed to two of the three cards, so the row shows a card without a callback beside cards
    // that have one.
    const auto none = [] {};
    return row({new CStatCard(UiText(QStringLiteral("Items")), UiText(QStringLiteral("42")), icon(0xE390), CAccentColor::green),
                new CStatCard(UiText(QStringLiteral("Locations")), UiText(QStringLiteral("8")), icon(0xE316), CAccentColor::orange, none),
                new CStatCard(UiText(QStringLiteral("Locations")), UiText(QStringLiteral("8")), icon(0xE316), CAccentColor::orange, none)});
}

// The options are taken by value, so filling in the label and colour leaves the caller's set as it
// was.
CLegendItem *legend(const QString &label, const QColor &color, CLegendItemOptions options)
{
    options.label = UiText(label);
    options.color = color;
    return new CLegendItem(std::move(options));
}

QList<QWidget *> legendSamples(const CustomColorScheme &s)
{
    const auto none = [] {};
    // The options without colour and label; legend() sets those.
    const auto with = [](const std::function<void(CLegendItemOptions &)> &set) {
        // Each helper below starts from this fresh set and hands in a lambda that changes just the
        // fields its sample is about, so the rest keep their defaults.
        CLegendItemOptions options{.color = QColor(), .label = UiText()};
        set(options);
        return options;
    };
    const auto value = [&](const QString &v, bool selected = false) {
        // with() runs the lambda before it returns, so capturing the parameters by reference is
        // enough. The comma only joins two assignments.
        return with([&](CLegendItemOptions &o) { o.value = v, o.isSelected = selected; });
    };
    const auto iconValue = [&](char32_t codePoint, const QString &v) {
        return with([&](CLegendItemOptions &o) { o.icon = icon(codePoint, CIconStyle::duotone), o.value = v; });
    };
    const auto others = [&](IconData shown) {
        // The entry can be expanded but starts collapsed, and its tap callback is empty. The
        // callback is copied into the options, so they hold no reference to this function's
        // locals.
        return with([&](CLegendItemOptions &o) { o.icon = shown, o.isExpandable = true, o.isExpanded = false, o.onTap = none; });
    };
    const auto shares = [&](std::optional<QString> v, std::optional<double> percentage, bool selected = false) {
        // Value and percentage are both optional, and std::nullopt leaves that part out. This
        // gives the "Only Value" and "Only Percentage" samples.
        return with([&](CLegendItemOptions &o) { o.value = v, o.percentage = percentage, o.isSelected = selected; });
    };

    QWidget *plain = wrap({legend(QStringLiteral("Active"), s.green, value(QStringLiteral("42"))),
                           legend(QStringLiteral("Pending"), s.orange, value(QStringLiteral("12"), true)),
                           legend(QStringLiteral("Expired"), s.red, value(QStringLiteral("5"))),
                           legend(QStringLiteral("Others"), s.accentGray, others({}))});
    // The selected entry needs a second icon, which iconValue() does not set, so its result is
    // completed by hand. Both icons use the same code point: duotone normally, filled when
    // selected.
    CLegendItemOptions pending = iconValue(0xE19A, QStringLiteral("12"));
    pending.selectedIcon = icon(0xE19A, CIconStyle::fill);
    pending.isSelected = true;
    QWidget *withIcons = wrap({legend(QStringLiteral("Active"), s.green, iconValue(0xE184, QStringLiteral("42"))),
                               legend(QStringLiteral("Pending"), s.orange, pending),
                               legend(QStringLiteral("Expired"), s.red, iconValue(0xE4E0, QStringLiteral("5"))),
                               legend(QStringLiteral("Others"), s.accentGray, others(icon(0xE1FE, CIconStyle::duotone)))});
    QWidget *withShares = wrap({legend(QStringLiteral("Kitchen"), s.green, shares(QStringLiteral("42"), 35)),
                                legend(QStringLiteral("Bedroom"), s.accent, shares(QStringLiteral("28"), 22, true)),
                                legend(QStringLiteral("Only Value"), s.orange, shares(QStringLiteral("15"), std::nullopt)),
                                legend(QStringLiteral("Only Percentage"), s.purple, shares(std::nullopt, 10))});
    return {framed(plain), framed(withIcons), framed(withShares)};
}

QWidget *statisticsLabels(const CustomColorScheme &s)
{
    const auto none = [] {};
    // The labels grow step by step: an icon alone, then a description and an icon colour, then an
    // action shown as text, and last an action shown as an icon.
    return Column{new CLabel(UiText(QStringLiteral("Total Items")), {.leadingIcon = icon(0xE390)}),
                  new CLabel(UiText(QStringLiteral("Locations")),
                             {.description = UiText(QStringLiteral("8 locations across 3 buildings")), .leadingIcon = icon(0xE316),
                              .leadingIconColor = s.orange}),
                  new CLabel(UiText(QStringLiteral("Expiring Soon")),
                             {.description = UiText(QStringLiteral("5 items expire within 7 days")), .leadingIcon = icon(0xE4E0),
                              .leadingIconColor = s.red, .actionLabel = UiText(QStringLiteral("View All")), .onAction = none}),
                  new CLabel(UiText(QStringLiteral("Categories")),
                             {.description = UiText(QStringLiteral("12 categories, 3 uncategorized items")), .leadingIcon = icon(0xE478),
                              .leadingIconColor = s.purple, .actionIcon = icon(0xE13A), .onAction = none})}
        .spacing(16)
        .widget();
}

} // namespace

// Option 0 gives the locations and every other number the categories, so there is no out-of-range
// case. The location values add up to 85, which makes Kitchen 42 / 85, about 49 % of the pie; the
// category values add up to 100.
QList<CPieChartData> distributionPoints(int option, const CustomColorScheme &s)
{
    if (option == 0)
        return {point(QStringLiteral("Kitchen"), 42, s.green), point(QStringLiteral("Bedroom"), 28, s.accent),
                point(QStringLiteral("Garage"), 15, s.orange)};
    return {point(QStringLiteral("Tools"), 35, s.purple), point(QStringLiteral("Food"), 45, s.green),
            point(QStringLiteral("Clothes"), 20, s.red)};
}

QList<QWidget *> children(const CustomColorScheme &s, QWidget *distribution)
{
    // Streaming a list into this one appends its elements, which is how a heading adds its title
    // and its gap in one go. The order here is the order of the returned list.
    QList<QWidget *> list;

    list << heading(QStringLiteral("CStatCard")) << statCards()
         << row({new CStatCard(UiText(QStringLiteral("Expiring")), UiText(QStringLiteral("5")), icon(0xE4E0), CAccentColor::red),
                 new CStatCard(UiText(QStringLiteral("Categories")), UiText(QStringLiteral("12")), icon(0xE478), CAccentColor::purple)});

    list << heading(QStringLiteral("CStatsSection"))
         << statsSection(QStringLiteral("Overview"), 0xE150,
                         TextSpanView::plain(UiText(QStringLiteral("Content inside stats section")),
                                             [](const CustomColorScheme &c) { return c.textStyles.regular14Primary(); }));
    // No heading goes in front, because the widget from the caller brings its own label.
    list << distribution;

    // The values add up to 68 and the threshold is 5. Office (3, about 4.4 %) and Closet (2, about
    // 2.9 %) are below it both as values and as shares, while Bathroom (8, about 11.8 %) and the
    // larger ones are above it both ways.
    list << heading(QStringLiteral("CPieChart"))
         << framed(pie({point(QStringLiteral("Kitchen"), 25, s.green), point(QStringLiteral("Bedroom"), 18, s.accent),
                        point(QStringLiteral("Garage"), 12, s.orange), point(QStringLiteral("Bathroom"), 8, s.purple),
                        point(QStringLiteral("Office"), 3, s.red), point(QStringLiteral("Closet"), 2, s.yellow)},
                       5, true));

    // Uses one code point for both icons, so that only the style changes when a slice is selected.
    const auto iconPoint = [](const QString &label, qint64 value, const QColor &color, char32_t codePoint) {
        return point(label, value, color, icon(codePoint, CIconStyle::duotone), icon(codePoint, CIconStyle::fill));
    };
    // With a threshold of 0 no slice can fall below it, as all four values are positive.
    list << heading(QStringLiteral("CPieChart with Icons"))
         << framed(pie({iconPoint(QStringLiteral("Kitchen"), 42, s.green, 0xE764), iconPoint(QStringLiteral("Bedroom"), 28, s.accent, 0xE0CC),
                        iconPoint(QStringLiteral("Garage"), 15, s.orange, 0xECD6), iconPoint(QStringLiteral("Bathroom"), 9, s.purple, 0xE79A)},
                       0, true));

    CBarChartOptions months;
    months.xAxisLabel = UiText(QStringLiteral("Month"));
    months.yAxisLabel = UiText(QStringLiteral("Count"));
    months.onBarTap = [](const CBarChartData &) {};
    // The empty braces stand for the label's extra options. They are needed only to reach the
    // padding after them, which is 8 on each side instead of the usual 16.
    list << heading(QStringLiteral("CBarChart"))
         << statsSection(QStringLiteral("Bar Chart"), 0xE150,
                         new CBarChart({bar(QStringLiteral("January"), QStringLiteral("Jan"), 45, s.green),
                                        bar(QStringLiteral("February"), QStringLiteral("Feb"), 32, s.accent),
                                        bar(QStringLiteral("March"), QStringLiteral("Mar"), 58, s.orange),
                                        bar(QStringLiteral("April"), QStringLiteral("Apr"), 21, s.purple),
                                        bar(QStringLiteral("May"), QStringLiteral("May"), 67, s.red)},
                                       180, months),
                         {}, QMargins(8, 8, 8, 8));

    CBarChartOptions adaptive;
    adaptive.maxVisibleXLabels = 6;
    // A local copy that the colour lambda below refers to. dayBars() calls that lambda while it
    // builds the bars and does not keep it, so the reference ends in time.
    const QList<QColor> palette = s.accentColors();
    // Ignores the bar's number, so all bars of the first two charts share one colour.
    const auto accent = [&s](int) { return s.accent; };
    // The same options serve 20, 30 and 60 bars, which sets the limit of 6 labels against growing
    // crowds. In the last chart the colours start over once the palette is used up; the palette
    // must not be empty, since its size is the divisor.
    list << heading(QStringLiteral("CBarChart - Adaptive (20 bars, maxVisibleXLabels: 6)"))
         << framed(new CBarChart(dayBars(20, accent), 180, adaptive)) << framed(new CBarChart(dayBars(30, accent), 180, adaptive))
         << framed(new CBarChart(dayBars(60, [&palette](int k) { return palette[k % palette.size()]; }), 180, adaptive));

    // The legend is switched on and the labels under the bars are switched off, so these bars need
    // no short label.
    CBarChartOptions withLegend;
    withLegend.showLegend = true;
    withLegend.showXLabels = false;
    list << heading(QStringLiteral("CBarChart with Legend"))
         << framed(new CBarChart({bar(QStringLiteral("Kitchen"), std::nullopt, 45, s.green),
                                  bar(QStringLiteral("Bedroom"), std::nullopt, 32, s.accent),
                                  bar(QStringLiteral("Garage"), std::nullopt, 58, s.orange),
                                  bar(QStringLiteral("Office"), std::nullopt, 21, s.purple)},
                                 150, withLegend));

    CBarChartOptions groupedLegend;
    groupedLegend.showLegend = true;
    const QString added = QStringLiteral("added"), removed = QStringLiteral("removed");
    // A QHash keeps no order, whereas the list after the groups does and also gives each series
    // its label and colour. January, for example, holds 25 under "added" and 10 under "removed".
    list << heading(QStringLiteral("CBarChart.grouped - Multiple Series"))
         << framed(CBarChart::grouped({group(QStringLiteral("January"), QStringLiteral("Jan"), {{added, 25}, {removed, 10}}),
                                       group(QStringLiteral("February"), QStringLiteral("Feb"), {{added, 35}, {removed, 15}}),
                                       group(QStringLiteral("March"), QStringLiteral("Mar"), {{added, 20}, {removed, 8}}),
                                       group(QStringLiteral("April"), QStringLiteral("Apr"), {{added, 45}, {removed, 22}}),
                                       group(QStringLiteral("May"), QStringLiteral("May"), {{added, 30}, {removed, 12}})},
                                      {{added, UiText(QStringLiteral("Added")), s.green}, {removed, UiText(QStringLiteral("Removed")), s.red}},
                                      180, groupedLegend));

    const QString items = QStringLiteral("items"), locations = QStringLiteral("locations"), tags = QStringLiteral("tags");
    // Fixes the three series ids in one place, so that a quarter is written as its label and three
    // numbers in the order items, locations, tags. Q1 becomes items 120, locations 25 and tags 45.
    const auto quarter = [&](const QString &label, double i, double l, double t) {
        return group(label, std::nullopt, {{items, i}, {locations, l}, {tags, t}});
    };
    list << heading(QStringLiteral("CBarChart.grouped - Three Series"))
         << framed(CBarChart::grouped({quarter(QStringLiteral("Q1"), 120, 25, 45), quarter(QStringLiteral("Q2"), 150, 30, 60),
                                       quarter(QStringLiteral("Q3"), 180, 35, 75), quarter(QStringLiteral("Q4"), 200, 40, 90)},
                                      {{items, UiText(QStringLiteral("Items")), s.accent},
                                       {locations, UiText(QStringLiteral("Locations")), s.orange},
                                       {tags, UiText(QStringLiteral("Tags")), s.purple}},
                                      200, groupedLegend));

    // The percentages have to be computed first, because listRow() leaves them at 0.
    list << heading(QStringLiteral("CListChart"))
         << framed(new CListChart(list_chart_data::computeAllPercentages(rooms(s)), [](const CListChartData &) {}));

    // Starts from a fresh set of the five rooms and adds three, so the total becomes 109 and
    // Kitchen's share falls from 42 % to about 38.5 %. The percentages are therefore computed
    // again for the longer list.
    QList<CListChartData> more = rooms(s);
    more << listRow(QStringLiteral("Closet"), 4, s.yellow, 0xE7FE) << listRow(QStringLiteral("Basement"), 3, s.accentGray, 0xE8EC)
         << listRow(QStringLiteral("Attic"), 2, s.accent, 0xE00C);
    CListChartOptions scrolling;
    scrolling.showPercentages = true;
    scrolling.maxHeight = 200;
    // The empty braces leave the tap callback unset, unlike in the list chart before it.
    list << heading(QStringLiteral("CListChart with maxHeight"))
         << framed(new CListChart(list_chart_data::computeAllPercentages(more), {}, scrolling));

    // Adds three children, one framed group for each kind of legend sample.
    list << heading(QStringLiteral("CLegendItem")) << legendSamples(s);

    list << heading(QStringLiteral("CLegendItemAlt"))
         << framed(wrap({new CLegendItemAlt(s.purple, UiText(QStringLiteral("Toolbox")), 30, 20, icon(0xE0EE)),
                         new CLegendItemAlt(s.green, UiText(QStringLiteral("Kitchen")), 45, 35, icon(0xE764)),
                         new CLegendItemAlt(s.orange, UiText(QStringLiteral("Garage")), 12, 10, icon(0xECD6), false),
                         new CLegendItemAlt(s.accent, UiText(QStringLiteral("No Icon")), 8, 5)}));

    // The same kind of pie inside a titled section, this time without a tap handler and with
    // nothing below the threshold.
    list << heading(QStringLiteral("CStatsSection + CPieChart"))
         << statsSection(QStringLiteral("Location Distribution"), 0xE316,
                         pie({point(QStringLiteral("Home"), 35, s.green), point(QStringLiteral("Work"), 25, s.accent),
                              point(QStringLiteral("Storage"), 15, s.orange)},
                             0, false));

    list << heading(QStringLiteral("CLabel - Statistics Examples")) << framed(statisticsLabels(s));
    // No parent is passed to the widgets created here, so the caller has to take them over.
    return list;
}

} // namespace tovrik::charts_samples
