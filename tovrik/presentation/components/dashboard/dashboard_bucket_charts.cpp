#include "tovrik/presentation/components/dashboard/dashboard_bucket_charts.h"

#include "tovrik/application/use_cases/statistics/statistics_use_case_providers.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/presentation/components/dashboard/chart_data_mapping.h"
#include "tovrik/presentation/components/dashboard/drill_down_filters.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/charts/c_bar_chart.h"
#include "tovrik_ui/components/charts/c_chart_empty_state.h"
#include "tovrik_ui/components/charts/c_stats_section.h"
#include "tovrik_ui/components/inputs/c_label.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/theme/custom_color_scheme.h"

#include <QPointer>
#include <QVBoxLayout>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// A colour of the table, or the scheme's accent (0) or third text colour (1).
constexpr QRgb kAccent = 0, kTertiary = 1;

QColor bucketColour(QRgb code, const CustomColorScheme &scheme)
{
    if (code == kAccent)
        return scheme.accent;
    if (code == kTertiary)
        return scheme.textTertiary;
    return QColor::fromRgba(code);
}

const QList<QRgb> &bucketColours(DashboardBucketChart::Kind kind)
{
    using Kind = DashboardBucketChart::Kind;
    static const QList<QRgb> expiration{0xFFCD4266, 0xFFE49329, 0xFFF9DA47, 0xFF42AF8B, 0xFFEA4691, 0xFF5155D1, kTertiary};
    static const QList<QRgb> verification{kTertiary, 0xFF42AF8B, 0xFFF9DA47, 0xFFE49329, 0xFFCD4266, 0xFFEA4691};
    static const QList<QRgb> itemAge{0xFF42AF8B, 0xFF5155D1, kAccent, 0xFFEA4691, 0xFFF9DA47, 0xFFE49329, 0xFFCD4266, kTertiary};
    static const QList<QRgb> stock{0xFFCD4266, 0xFFE49329, 0xFFF9DA47, 0xFF42AF8B, 0xFF5155D1, 0xFFEA4691, kAccent};
    static const QList<QRgb> printing{0xFF42AF8B, 0xFF5155D1, kAccent, 0xFFF9DA47, 0xFFE49329, 0xFFCD4266, kTertiary};
    switch (kind) {
    case Kind::expiration: return expiration;
    case Kind::verification: return verification;
    case Kind::itemAge: return itemAge;
    case Kind::stockLevel: return stock;
    case Kind::printing: return printing;
    }
    return expiration;
}

// The bars of one statistic's points and the drill-down of a bar.
template <typename Point>
QWidget *bucketChartContent(QWidget *host, DashboardBucketChart::Kind kind, const foundation::AsyncValue<QList<Point>> &value,
                            std::optional<UiText> caption)
{
    if (!value.hasValue() || value.hasError())
        return new CChartEmptyState(180, value.isLoading() && !value.hasError());
    QList<Point> points = *value.valueOrNull();
    if constexpr (std::is_same_v<Point, ExpirationTimelinePoint>)
        points.removeIf([](const Point &p) { return p.bucket == ExpirationBucket::noExpiration; });
    const CustomColorScheme &scheme = AppTheme::of(host);
    QList<CBarChartData> bars;
    for (const Point &p : points) {
        const auto bucket = p.bucket;
        bars.append(CBarChartData{.label = localised([bucket](const Translations &t) { return bucketLabel(bucket, t); }),
                                  .shortLabel = std::nullopt, .value = double(p.count),
                                  .color = bucketColour(bucketColours(kind).value(int(bucket)), scheme)});
    }
    CBarChartOptions options;
    options.yAxisLabel = caption;
    options.showXLabels = false;
    options.showZeroBars = true;
    options.showLegend = true;
    options.showLegendValues = true;
    options.actionLabel = localised(&Translations::statisticsShow);
    const QPointer<QWidget> self(host);
    options.onAction = [self, points](const CBarChartData &bar) {
        if (!self)
            return;
        // The bar's point is the first whose bucket text is the bar's label (one table gives both).
        const QString label = textIn(self, bar.label);
        for (const Point &p : points) {
            const auto bucket = p.bucket;
            if (textIn(self, localised([bucket](const Translations &t) { return bucketLabel(bucket, t); })) != label)
                continue;
            if (!p.itemIds.isEmpty()) {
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
        char32_t icon;
        std::optional<UiText> caption;
    };
    const UiText count = localised(&Translations::count);
    const Texts texts = [&]() -> Texts {
        switch (kind) {
        case Kind::expiration:
            return {localised(&Translations::statisticsExpiration), localised(&Translations::statisticsExpirationSubtitle), 0xE492, count};
        case Kind::verification:
            return {localised(&Translations::statisticsVerificationStatus), localised(&Translations::statisticsVerificationStatusSubtitle),
                    0xE184, std::nullopt};
        case Kind::itemAge:
            return {localised(&Translations::statisticsItemAge), localised(&Translations::statisticsItemAgeSubtitle), 0xE1A0, count};
        case Kind::stockLevel:
            return {localised(&Translations::statisticsStockLevel), localised(&Translations::statisticsStockLevelSubtitle), 0xE150, count};
        case Kind::printing:
            break;
        }
        return {localised(&Translations::statisticsPrintingStatus), localised(&Translations::statisticsPrintingStatusSubtitle), 0xE3DC,
                std::nullopt};
    }();
    auto *content = new ConsumerView([this, caption = texts.caption](ViewRef &ref) -> QWidget * {
        switch (m_kind) {
        case Kind::expiration: return bucketChartContent(this, m_kind, ref.watch(watchExpirationTimelineCallProvider), caption);
        case Kind::verification: return bucketChartContent(this, m_kind, ref.watch(watchVerificationTimelineCallProvider), caption);
        case Kind::itemAge: return bucketChartContent(this, m_kind, ref.watch(watchItemAgeDistributionCallProvider), caption);
        case Kind::stockLevel: return bucketChartContent(this, m_kind, ref.watch(watchStockLevelDistributionCallProvider), caption);
        case Kind::printing: break;
        }
        return bucketChartContent(this, m_kind, ref.watch(printingTimelineProvider), caption);
    });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new CStatsSection(new CLabel(texts.title, {.description = texts.subtitle, .leadingIcon = IconData{texts.icon}}), content));
    column->addStretch();
}

} // namespace tovrik
