/*
 * Ranks users by their number of changes of one kind within a time range. The chosen kind and
 * range live in the widget, and the ConsumerView's builder turns them into a provider key, the two
 * selectors and the chart. A selector calls a setter, which stores the new choice and rebuilds the
 * view, so selectors, colours and rows are made again from the same state. A tap on a row hands
 * that state and the user's id to the history sheet.
 */
#include "tovrik/presentation/components/dashboard/dashboard_user_activity_chart.h"

#include "tovrik/application/use_cases/statistics/statistics_use_case_providers.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/presentation/components/dashboard/chart_data_mapping.h"
#include "tovrik/presentation/components/dashboard/dashboard_section_frame.h"
#include "tovrik/presentation/dialogs/sheets/actions/organization_history_sheet_action.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/buttons/c_multi_toggle_button.h"
#include "tovrik_ui/components/charts/c_chart_empty_state.h"
#include "tovrik_ui/components/charts/c_list_chart.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/theme/chart_palette.h"
#include "tovrik_ui/time_range_selector/period_time_range_selector.h"

#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// Ties a kind of change to its button text, given as a pointer to a Translations method, and to
// its palette colour.
struct UserActivityOption {
    ChangelogModificationType type;
    QString (Translations::*text)() const;
    ChartColor colour;
};

// The order here is the order of the toggle buttons. The builder looks up the index of the current
// kind, and a tap turns an index back into a kind, so a new entry needs no change elsewhere in
// this class.
const UserActivityOption kUserActivityOptions[] = {
    {ChangelogModificationType::create, &Translations::statisticsCreations, ChartColor::green},
    {ChangelogModificationType::update, &Translations::statisticsUpdates, ChartColor::accent},
    {ChangelogModificationType::delete_, &Translations::statisticsDeletions, ChartColor::red},
    {ChangelogModificationType::verification, &Translations::statisticsVerifications, ChartColor::orange},
    {ChangelogModificationType::printing, &Translations::statisticsPrintings, ChartColor::purple},
};

QColor userActivityColour(const UserActivityOption &option, const CustomColorScheme &scheme)
{
    return chartColor(option.colour, scheme);
}

} // namespace

DashboardUserActivityChart::DashboardUserActivityChart(QWidget *parent) : QWidget(parent)
{
    m_view = new ConsumerView([this](ViewRef &ref) -> QWidget * {
        const auto clock = ref.read(clockProvider);
        // The range is filled in on the first build because the clock comes from a provider, which
        // the constructor cannot read. A range set before that is kept.
        if (!m_range)
            m_range = foundation::TimeRange::current(foundation::Period::month, *clock);
        // A copy, so that the callbacks below keep the range these rows were counted for even if
        // m_range changes later.
        const foundation::TimeRange range = *m_range;
        // Range and kind together form the key, with the kind as a set of one, so another choice
        // watches other statistics.
        const auto stats = ref.watch(watchUserActivityStatsCallProvider(UserActivityStatsKey{range, ModificationTypeSet{m_type}}));
        const CustomColorScheme &scheme = ref.scheme();

        const QPointer<DashboardUserActivityChart> self(this);
        QList<UiText> texts;
        QList<QColor> colours;
        // Stays at the first option if the current kind is not in the table.
        int selected = 0;
        for (int i = 0; i < int(std::size(kUserActivityOptions)); ++i) {
            texts.append(localised(kUserActivityOptions[i].text));
            colours.append(userActivityColour(kUserActivityOptions[i], scheme));
            if (kUserActivityOptions[i].type == m_type)
                selected = i;
        }
        CMultiToggleButton::Options kindOptions;
        kindOptions.expanded = true;
        kindOptions.selectionColors = colours;
        // The index is the position in kUserActivityOptions, since the texts were appended in that
        // order.
        auto *kinds = new CMultiToggleButton(texts, selected, [self](int i) { if (self) self->setSelectedType(kUserActivityOptions[i].type); },
                                             kindOptions);
        kinds->setObjectName(QStringLiteral("userActivityKind"));
        // No theme may be found for this widget, and the selector then gets an empty language
        // code.
        const AppTheme *theme = AppTheme::find(this);
        auto *ranges = new PeriodTimeRangeSelector(range, [self](const foundation::TimeRange &r) { if (self) self->setTimeRange(r); },
                                                   &periodText, QList<foundation::Period>(foundation::kPeriods.begin(), foundation::kPeriods.end()),
                                                   theme ? theme->texts().languageCode() : QString(), clock);
        ranges->setObjectName(QStringLiteral("userActivityRange"));
        // An error hides even a value that is still held. Both selectors stay in place, so another
        // kind or range can be chosen, and the placeholder spins only while loading without an
        // error.
        if (!stats.hasValue() || stats.hasError())
            return Column{kinds, gap(12), ranges, gap(16), new CChartEmptyState(180, stats.isLoading() && !stats.hasError())}.widget();
        const QColor colour = userActivityColour(kUserActivityOptions[selected], scheme);
        QList<CListChartData> rows;
        const QList<UserActivityStats> users = *stats.valueOrNull();
        // The bars share the colour of the selected kind. A user without a name gets a substitute
        // label but keeps the id, so the row still opens that user's history.
        for (const UserActivityStats &user : users) {
            const UiText name = user.userName.isEmpty() ? localised(&Translations::unknownUser) : UiText(user.userName);
            rows.append({.id = user.userId, .label = name, .color = colour, .value = user.totalActivity});
        }
        // Copied for the same reason as the range: a tap must ask for the kind these rows counted.
        const ChangelogModificationType type = m_type;
        // A week, month or year range ends at 00:00 of its last day, but the rows count that whole
        // day: the history runs to its end so that it lists what the row counts.
        const foundation::DateTime until = foundation::dateRangeForPeriod(range.start(), range.period()).second;
        auto *chart = new CListChart(
            rows,
            [self, type, range, until](const CListChartData &row) {
                if (self)
                    OrganizationHistorySheetAction(self, {.modificationType = type, .afterDate = range.start(), .beforeDate = until,
                                                          .userId = row.id})
                        .show();
            },
            {.showPercentages = false, .maxHeight = 200, .rowSpacing = 8});
        return Column{kinds, gap(12), ranges, gap(16), chart}.widget();
    });
    Column{dashboardStatsSection(localised(&Translations::statisticsUserActivity), {}, screen_icons::users, m_view), stretch()}.attachTo(this);
}

// Choosing the kind already selected changes nothing and causes no rebuild.
void DashboardUserActivityChart::setSelectedType(ChangelogModificationType type)
{
    setViewState(m_type, type, m_view);
}

// The range is wrapped in an optional because setViewState takes one type for both field and
// value, and m_range is an optional.
void DashboardUserActivityChart::setTimeRange(const foundation::TimeRange &range)
{
    setViewState(m_range, std::optional<foundation::TimeRange>(range), m_view);
}

} // namespace tovrik
