/*
 * Draws running totals as bars over a chosen period and opens the items behind a bar. The builder
 * watches the statistic for the current period, turns its points into bars and sets them in a
 * frame with the period switch. Tooltip and click receive only the bar, so both look its point up
 * by label before they use the date, the count or the item ids. Choosing a period goes through
 * setPeriod, which stores it and involves the view so that the builder can read it again.
 */
#include "tovrik/presentation/components/dashboard/dashboard_cumulative_chart.h"

#include "tovrik/application/use_cases/statistics/statistics_use_case_providers.h"
#include "tovrik/presentation/components/dashboard/chart_data_mapping.h"
#include "tovrik/presentation/components/dashboard/dashboard_section_frame.h"
#include "tovrik/presentation/components/dashboard/drill_down_filters.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/charts/c_bar_chart.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/theme/custom_color_scheme.h"

#include <QLocale>
#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// Wraps the static formatter so that the language is taken from the text table when the text is
// read, not when the chart is built.
UiText cumulativeFullDate(const foundation::DateTime &date, foundation::Period period)
{
    return UiText(UiText::Read([date, period](const TextTable &table) {
        return DashboardCumulativeChart::fullDate(date, period, table.languageCode());
    }));
}

// The first point whose bar is labelled as `bar` is now.
std::optional<qsizetype> cumulativePointIndex(const QWidget *context, const QList<CumulativeCountPoint> &points, foundation::Period period,
                                              const CBarChartData &bar)
{
    // The label is the only link from a bar back to its point. If two points had the same label,
    // the first would be taken for both, so labels within one period need to differ.
    const QString label = textIn(context, bar.label);
    for (qsizetype i = 0; i < points.size(); ++i)
        if (textIn(context, periodLabelTexts(points[i].date, period).first) == label)
            return i;
    return std::nullopt;
}

// Tooltip and click keep their own copy of the points and the period. They therefore go on
// describing the bars of this chart, even after the section has moved to another period.
QWidget *cumulativeChartContent(QWidget *host, const QList<CumulativeCountPoint> &points, foundation::Period period,
                                const CustomColorScheme &scheme)
{
    QList<CBarChartData> bars;
    for (const CumulativeCountPoint &p : points) {
        auto [label, shortLabel] = periodLabelTexts(p.date, period);
        bars.append({.label = label, .shortLabel = shortLabel, .value = double(p.cumulativeCount), .color = scheme.primary});
    }
    const QPointer<QWidget> self(host);
    CBarChartOptions options;
    options.yAxisLabel = localised(&Translations::items);
    options.showXLabels = true;
    options.showZeroBars = true;
    options.showLegend = true;
    options.showLegendValues = true;
    options.actionLabel = localised(&Translations::statisticsShow);
    options.tooltipBuilder = [self, points, period](const CBarChartData &bar, const CustomColorScheme &colours) -> std::optional<QList<TextSpan>> {
        // A destroyed host and a bar without a point both end as an empty index, and then there is
        // no tooltip.
        const auto index = self ? cumulativePointIndex(self, points, period, bar) : std::nullopt;
        if (!index)
            return std::nullopt;
        const CumulativeCountPoint &p = points[*index];
        // The line break belongs to the date's text, which puts the count on a line of its own.
        const UiText date{UiText::Read([full = cumulativeFullDate(p.date, period)](const TextTable &t) { return full.resolve(t) + u'\n'; })};
        const UiText count = localised([n = p.cumulativeCount](const Translations &t) { return QString::number(n) + u' ' + t.items().toLower(); });
        return QList<TextSpan>{{date, colours.textStyles.regular14Secondary(), {}}, {count, colours.textStyles.bold14Primary(), {}}};
    };
    options.onAction = [self, points, period](const CBarChartData &bar) {
        const auto index = self ? cumulativePointIndex(self, points, period, bar) : std::nullopt;
        // The index is tested first, as it must hold a value before it is used. A bar that counts
        // no items opens nothing.
        if (!index || points[*index].itemIds.isEmpty())
            return;
        const CumulativeCountPoint &p = points[*index];
        openDrillDown(self, textIn(self, cumulativeFullDate(p.date, period)), cumulativeFilter(p.date, period));
    };
    return new CBarChart(bars, 160, options);
}

} // namespace

// An empty language tag falls back to the application's default locale.
QString DashboardCumulativeChart::fullDate(const foundation::DateTime &date, foundation::Period period, const QString &localeTag)
{
    const QLocale locale(localeTag.isEmpty() ? QLocale().name() : localeTag);
    // The day is taken after the change to local time: 23:30 UTC on 4 January is already 5 January
    // one hour further east.
    const QDate day = date.toLocal().toQDateTime().date();
    switch (period) {
    case foundation::Period::day:
    // Two single quotes in a Qt date format stand for one literal apostrophe, so 5 January 2026
    // becomes "5. Jan '26" in English.
    case foundation::Period::week: return locale.toString(day, QStringLiteral("d. MMM ''yy"));
    case foundation::Period::month: return locale.toString(day, QStringLiteral("MMM ''yy"));
    case foundation::Period::year: break;
    }
    return locale.toString(day, QStringLiteral("yyyy"));
}

DashboardCumulativeChart::DashboardCumulativeChart(QWidget *parent) : QWidget(parent)
{
    m_view = new ConsumerView([this](ViewRef &ref) -> QWidget * {
        // The period is an argument of the provider, so another period means watching another
        // result.
        const auto points = ref.watch(watchCumulativeItemCountCallProvider(m_period));
        const bool shown = points.hasValue() && !points.hasError();
        // Typed as this class, not as QWidget, because the switch calls setPeriod through it.
        const QPointer<DashboardCumulativeChart> self(this);
        // Without a usable value the frame gets a null chart and the loading flag. It still gets
        // the period, so the switch can be drawn while there are no data.
        return periodChartContent(m_period, [self](foundation::Period p) { if (self) self->setPeriod(p); }, QStringLiteral("cumulativePeriod"),
                                  shown ? cumulativeChartContent(this, *points.valueOrNull(), m_period, ref.scheme()) : nullptr,
                                  points.isLoading() && !points.hasError());
    });
    Column{dashboardStatsSection(localised(&Translations::statisticsCumulativeCount), localised(&Translations::statisticsCumulativeCountSubtitle),
                                 screen_icons::trendUp, m_view),
           stretch()}
        .attachTo(this);
}

void DashboardCumulativeChart::setPeriod(foundation::Period period)
{
    // The builder reads m_period only when it runs, so the view is passed along; storing the field
    // alone would leave the old bars in place.
    setViewState(m_period, period, m_view);
}

} // namespace tovrik
