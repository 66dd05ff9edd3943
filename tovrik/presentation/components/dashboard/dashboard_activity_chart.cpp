/*
 * Shows the dashboard's activity section: a period choice with a grouped bar chart of created,
 * modified, deleted, verified and printed counts. A consumer view watches the timeline of the
 * chosen period and builds the chart only from a value without an error. The chart's callbacks
 * receive the drawn group, not its point, so they look the point up by label to recover its date.
 * From that date the tooltip names the period, and the group action opens the organization history
 * limited to that period and the series' kind of change.
 */
#include "tovrik/presentation/components/dashboard/dashboard_activity_chart.h"

#include "tovrik/application/use_cases/statistics/statistics_use_case_providers.h"
#include "tovrik/presentation/components/dashboard/chart_data_mapping.h"
#include "tovrik/presentation/components/dashboard/dashboard_section_frame.h"
#include "tovrik/presentation/components/dashboard/drill_down_filters.h"
#include "tovrik/presentation/dialogs/sheets/actions/organization_history_sheet_action.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/charts/c_bar_chart.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/theme/custom_color_scheme.h"
#include "tovrik_ui/time_range_selector/time_range_formatting.h"

#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// Translates a series key into the history's filter. Any key not tested here, "printed" among
// them, ends as printing, so a new series needs a test of its own.
ChangelogModificationType activityModificationType(const QString &seriesKey)
{
    if (seriesKey == QLatin1String("created"))
        return ChangelogModificationType::create;
    if (seriesKey == QLatin1String("modified"))
        return ChangelogModificationType::update;
    if (seriesKey == QLatin1String("deleted"))
        return ChangelogModificationType::delete_;
    if (seriesKey == QLatin1String("verified"))
        return ChangelogModificationType::verification;
    return ChangelogModificationType::printing;
}

// The position of the first point labelled as the group is now (the groups are made from the
// points in order, so the labels match position by position).
std::optional<qsizetype> activityPointIndex(const QWidget *context, const QList<ActivityTimelinePoint> &points, foundation::Period period,
                                            const CGroupedBarChartData &group)
{
    // Both sides are resolved through the same widget at the time of the call, so they still match
    // after a language switch.
    const QString label = textIn(context, group.label);
    for (qsizetype i = 0; i < points.size(); ++i)
        if (textIn(context, periodLabelTexts(points[i].date, period).first) == label)
            return i;
    return std::nullopt;
}

QWidget *activityChartContent(QWidget *host, const QList<ActivityTimelinePoint> &points, foundation::Period period,
                              const CustomColorScheme &scheme)
{
    const auto series = ActivityChartSeriesBuilder::activityChartSeries(
        scheme, localised(&Translations::statisticsCreated), localised(&Translations::statisticsModified),
        localised(&Translations::statisticsDeleted), localised(&Translations::statisticsVerified), localised(&Translations::statisticsPrinted));
    // The callbacks are stored with the chart and may run after the host is gone; the guarded
    // pointer then reads null and they do nothing. The points are captured by value for the same
    // reason.
    const QPointer<QWidget> self(host);
    CBarChartOptions options;
    options.showLegend = true;
    options.showZeroBars = false;
    options.showLegendValues = false;
    options.groupActionLabel = localised(&Translations::statisticsShow);
    options.groupTooltipBuilder = [self, points, period](const CGroupedBarChartData &group, const CBarChartSeries &s, double value,
                                                        const CustomColorScheme &colours) -> std::optional<QList<TextSpan>> {
        const auto index = self ? activityPointIndex(self, points, period, group) : std::nullopt;
        if (!index)
            return std::nullopt;
        const foundation::DateTime date = points[*index].date;
        // The line break ends the period's line, so the series name and count stand together below
        // it.
        const UiText when{UiText::Read([date, period](const TextTable &table) {
            return DateTimeRangeFormatting::formatForPeriod(date, period, table.languageCode()) + u'\n';
        })};
        const UiText seriesLabel{UiText::Read([label = s.label](const TextTable &table) { return label.resolve(table) + QStringLiteral(": "); })};
        // Counts were widened to double for the chart; converting back prints 12 rather than a
        // decimal form.
        return QList<TextSpan>{
            {when, colours.textStyles.regular14Primary(), {}},
            {seriesLabel, colours.textStyles.regular14Secondary(), {}},
            {QString::number(qint64(value)), colours.textStyles.bold14Primary(), {}},
        };
    };
    options.onGroupAction = [self, points, period](const CGroupedBarChartData &group, const CBarChartSeries &s) {
        const auto index = self ? activityPointIndex(self, points, period, group) : std::nullopt;
        if (!index)
            return;
        // Uses the period the bars were built with, so the history's date limits come from the
        // same span as the tapped group.
        const auto [start, end] = foundation::dateRangeForPeriod(points[*index].date, period);
        OrganizationHistorySheetAction(self, {.modificationType = activityModificationType(s.key), .afterDate = start, .beforeDate = end})
            .show();
    };
    return CBarChart::grouped(ActivityTimelinePointListExtension::toGroupedBarChartData(points, period), series, 180, options);
}

} // namespace

DashboardActivityChart::DashboardActivityChart(QWidget *parent) : QWidget(parent)
{
    // The builder reads m_period on each run, so a rebuild after a change of period watches that
    // period's timeline.
    m_view = new ConsumerView([this](ViewRef &ref) -> QWidget * {
        const auto points = ref.watch(watchActivityTimelineCallProvider(m_period));
        // A result may carry both a value and an error; the error wins and no chart is built.
        const bool shown = points.hasValue() && !points.hasError();
        const QPointer<DashboardActivityChart> self(this);
        // Without a chart, the last argument tells a first load from a failure: it is true only
        // while loading with no error.
        return periodChartContent(m_period, [self](foundation::Period p) { if (self) self->setPeriod(p); }, QStringLiteral("activityPeriod"),
                                  shown ? activityChartContent(this, *points.valueOrNull(), m_period, ref.scheme()) : nullptr,
                                  points.isLoading() && !points.hasError());
    });
    Column{dashboardStatsSection(localised(&Translations::statisticsActivity), localised(&Translations::statisticsActivitySubtitle),
                                 screen_icons::chartBar, m_view),
           stretch()}
        .attachTo(this);
}

void DashboardActivityChart::setPeriod(foundation::Period period)
{
    // The view is passed along with the member because its builder depends on the new value.
    setViewState(m_period, period, m_view);
}

} // namespace tovrik
