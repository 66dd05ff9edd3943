/*
 * Shows one of five bucket statistics as a section with a heading and a bar chart. The constructor
 * picks the texts once from the kind, while the view's builder watches the statistic of that kind
 * and hands its value to one template that draws the chart for all five. A click brings back bar
 * data only, so the handler finds the point again by its label text and opens a filter made from
 * its bucket. Colours go by the bucket's enum value, not by the point's place in the list.
 */
#include "tovrik/presentation/components/dashboard/dashboard_bucket_charts.h"

#include "tovrik/application/use_cases/statistics/statistics_use_case_providers.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/presentation/components/dashboard/chart_data_mapping.h"
#include "tovrik/presentation/components/dashboard/drill_down_filters.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/charts/c_bar_chart.h"
#include "tovrik_ui/components/charts/c_chart_empty_state.h"
#include "tovrik_ui/components/charts/c_stats_section.h"
#include "tovrik_ui/components/inputs/c_label.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/theme/chart_palette.h"
#include "tovrik_ui/theme/custom_color_scheme.h"

#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// The colour of each bucket, in the order of the buckets.
const QList<ChartColor> &bucketColours(DashboardBucketChart::Kind kind)
{
    using Kind = DashboardBucketChart::Kind;
    using enum ChartColor;
    // The lists are indexed by the enum value of the bucket, so a new or moved enumerator needs
    // the same change here. They are static because the function returns a reference that must
    // outlive the call.
    static const QList<ChartColor> expiration{red, orange, yellow, green, purple, primary, tertiary};
    static const QList<ChartColor> verification{tertiary, green, yellow, orange, red, purple};
    static const QList<ChartColor> itemAge{green, primary, accent, purple, yellow, orange, red, tertiary};
    static const QList<ChartColor> stock{red, orange, yellow, green, primary, purple, accent};
    static const QList<ChartColor> printing{green, primary, accent, yellow, orange, red, tertiary};
    switch (kind) {
    case Kind::expiration: return expiration;
    case Kind::verification: return verification;
    case Kind::itemAge: return itemAge;
    case Kind::stockLevel: return stock;
    case Kind::printing: return printing;
    }
    // Reached only by a value outside the enum; the switch has no default.
    return expiration;
}

// The bars of one statistic's points and the drill-down of a bar.
template <typename Point>
QWidget *bucketChartContent(QWidget *host, DashboardBucketChart::Kind kind, const foundation::AsyncValue<QList<Point>> &value,
                            std::optional<UiText> caption, const CustomColorScheme &scheme)
{
    // An error wins over a value that is still held, so old bars are not shown after a failure.
    // The loading flag is likewise set only while there is no error.
    if (!value.hasValue() || value.hasError())
        return new CChartEmptyState(180, value.isLoading() && !value.hasError());
    // A copy, since the list may be filtered below and is then kept by the click handler.
    QList<Point> points = *value.valueOrNull();
    // Only expiration points are compared with this enumerator; for the other point types the
    // statement is not instantiated. Items without an expiration get no bar, and the remaining
    // bars keep their colours because these follow the enum value.
    if constexpr (std::is_same_v<Point, ExpirationTimelinePoint>)
        points.removeIf([](const Point &p) { return p.bucket == ExpirationBucket::noExpiration; });
    QList<CBarChartData> bars;
    for (const Point &p : points) {
        const auto bucket = p.bucket;
        // The label is a function of the translations, so its text is worked out when it is read
        // and not fixed here.
        bars.append(CBarChartData{.label = localised([bucket](const Translations &t) { return bucketLabel(bucket, t); }),
                                  .shortLabel = std::nullopt, .value = double(p.count),
                                  .color = chartColor(bucketColours(kind).value(int(bucket), ChartColor::accent), scheme)});
    }
    CBarChartOptions options;
    options.yAxisLabel = caption;
    options.showXLabels = false;
    options.showZeroBars = true;
    options.showLegend = true;
    options.showLegendValues = true;
    options.actionLabel = localised(&Translations::statisticsShow);
    // The chart's handler may outlive the host; the pointer turns null when the host is destroyed.
    const QPointer<QWidget> self(host);
    // The points are captured by value because the local list ends with this function.
    options.onAction = [self, points](const CBarChartData &bar) {
        if (!self)
            return;
        // The bar's point is the first whose bucket text is the bar's label (one table gives both).
        const QString label = textIn(self, bar.label);
        for (const Point &p : points) {
            const auto bucket = p.bucket;
            // Both texts are resolved now and in the same context, so they still match after the
            // language has changed since the chart was built.
            if (textIn(self, localised([bucket](const Translations &t) { return bucketLabel(bucket, t); })) != label)
                continue;
            // A bucket without items keeps its bar and legend row, but its action does nothing.
            if (!p.itemIds.isEmpty()) {
                // The clock is read at the click, so the filter does not depend on when the chart
                // was built.
                const auto clock = ProviderScope::of(self).read(clockProvider);
                openDrillDown(self, label, bucketFilter(bucket, *clock));
            }
            return;
        }
    };
    return new CBarChart(bars, 130, options);
}

} // namespace

DashboardBucketChart::DashboardBucketChart(Kind kind, QWidget *parent) : QWidget(parent), m_kind(kind)
{
    struct Texts {
        UiText title, subtitle;
        IconData icon;
        std::optional<UiText> caption;
    };
    const UiText count = localised(&Translations::count);
    // Calling the lambda at once lets the texts be const although they are chosen by a switch.
    // Printing leaves the switch for the return at the end, which gives a result on every path.
    const Texts texts = [&]() -> Texts {
        switch (kind) {
        case Kind::expiration:
            return {localised(&Translations::statisticsExpiration), localised(&Translations::statisticsExpirationSubtitle), screen_icons::timer, count};
        case Kind::verification:
            return {localised(&Translations::statisticsVerificationStatus), localised(&Translations::statisticsVerificationStatusSubtitle),
                    screen_icons::checkCircle, std::nullopt};
        case Kind::itemAge:
            return {localised(&Translations::statisticsItemAge), localised(&Translations::statisticsItemAgeSubtitle), screen_icons::clockCounterClockwise, count};
        case Kind::stockLevel:
            return {localised(&Translations::statisticsStockLevel), localised(&Translations::statisticsStockLevelSubtitle), screen_icons::chartBar, count};
        case Kind::printing:
            break;
        }
        return {localised(&Translations::statisticsPrintingStatus), localised(&Translations::statisticsPrintingStatusSubtitle), screen_icons::printer,
                std::nullopt};
    }();
    // Only the chart is built inside the view; the heading stays outside and is not rebuilt with
    // the data. The caption is copied because the builder runs after the constructor has returned.
    auto *content = new ConsumerView([this, caption = texts.caption](ViewRef &ref) -> QWidget * {
        const CustomColorScheme &scheme = ref.scheme();
        switch (m_kind) {
        // Only the statistic of this kind is watched. The providers yield different point types,
        // so each case instantiates its own version of the template.
        case Kind::expiration: return bucketChartContent(this, m_kind, ref.watch(watchExpirationTimelineCallProvider), caption, scheme);
        case Kind::verification: return bucketChartContent(this, m_kind, ref.watch(watchVerificationTimelineCallProvider), caption, scheme);
        case Kind::itemAge: return bucketChartContent(this, m_kind, ref.watch(watchItemAgeDistributionCallProvider), caption, scheme);
        case Kind::stockLevel: return bucketChartContent(this, m_kind, ref.watch(watchStockLevelDistributionCallProvider), caption, scheme);
        case Kind::printing: break;
        }
        return bucketChartContent(this, m_kind, ref.watch(printingTimelineProvider), caption, scheme);
    });
    Column{new CStatsSection(new CLabel(texts.title, {.description = texts.subtitle, .leadingIcon = texts.icon}), content), stretch()}
        .attachTo(this);
}

} // namespace tovrik
