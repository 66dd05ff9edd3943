/*
 * Shows one label distribution at a time, picked by a tab and a count mode that live in the
 * widget. Both switches change a field through their setter, and the builder then derives the
 * provider argument, the chosen result, the heading's numbers and the chart from these fields. Pie
 * slices and list rows share one handler, which goes by the label's id and not by its text.
 */
#include "tovrik/presentation/components/dashboard/dashboard_distribution_section.h"

#include "tovrik/application/use_cases/statistics/statistics_use_case_providers.h"
#include "tovrik/presentation/components/dashboard/chart_data_mapping.h"
#include "tovrik/presentation/components/dashboard/dashboard_section_frame.h"
#include "tovrik/presentation/components/dashboard/drill_down_filters.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/buttons/c_multi_toggle_button.h"
#include "tovrik_ui/components/charts/c_chart_empty_state.h"
#include "tovrik_ui/components/charts/c_list_chart.h"
#include "tovrik_ui/components/charts/c_pie_chart.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/theme/app_theme.h"

#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// Slices below this share (rounded to whole percent) merge into "Others" when two or more do.
constexpr double kDistributionOthersPercent = 4;

} // namespace

DashboardDistributionSection::DashboardDistributionSection(QWidget *parent) : QWidget(parent)
{
    // The builder reads m_tab and m_countMode afresh on each run, so the two setters need no other
    // way to hand over the new state.
    m_view = new ConsumerView([this](ViewRef &ref) { return build(ref); });
    Column{m_view, stretch()}.attachTo(this);
}

void DashboardDistributionSection::setTab(int tab)
{
    setViewState(m_tab, tab, m_view);
}

void DashboardDistributionSection::setCountMode(int mode)
{
    setViewState(m_countMode, mode, m_view);
}

// The average is rounded to one decimal place, so 3.46 is shown as 3.5. The decimal point stays a
// point in all languages, since QString::number ignores the locale.
QString DashboardDistributionSection::subtitle(const LabelDistribution &distribution, const Translations &t)
{
    return t.statisticsMax() + QStringLiteral(": ") + QString::number(distribution.maxCount) + QStringLiteral(", ") + t.statisticsAvg()
           + QStringLiteral(": ") + QString::number(distribution.avgCount, 'f', 1);
}

// Returns a copy, so the result does not depend on the lifetime of the distribution. With a
// repeated id the first point wins.
std::optional<LabelDistributionPoint> DashboardDistributionSection::pointFor(const LabelDistribution &distribution, const QString &id)
{
    for (const LabelDistributionPoint &point : distribution.points)
        if (point.id == id)
            return point;
    return std::nullopt;
}

QWidget *DashboardDistributionSection::build(ViewRef &ref)
{
    // Zero counts items and any other mode counts pieces. This matches the order of the labels in
    // the mode switch below.
    const CountMode mode = m_countMode != 0 ? CountMode::pieces : CountMode::items;
    // All three are watched at all times, so switching the tab shows a value already computed.
    const auto locations = ref.watch(watchLocationDistributionCallProvider(mode));
    const auto types = ref.watch(watchTypeDistributionCallProvider(mode));
    const auto tags = ref.watch(watchTagDistributionCallProvider(mode));
    // The numbers follow the order of the labels in the tab switch: 1 is types, 2 is tags, and
    // anything else falls back to locations. Reordering the labels needs the same change here.
    const DistributionTab tab = m_tab == 1 ? DistributionTab::types : m_tab == 2 ? DistributionTab::tags : DistributionTab::locations;
    const auto &shown = tab == DistributionTab::types ? types : tab == DistributionTab::tags ? tags : locations;
    // A failed result counts as no value even if it still holds an earlier one, so heading and
    // chart agree on what is shown.
    const std::optional<LabelDistribution> value = shown.hasError() ? std::nullopt : shown.valueOrNull();

    // Stays empty without a value, so the heading shows no maximum or average while loading or
    // after an error.
    UiText description;
    if (value)
        description = localised([distribution = *value](const Translations &t) { return subtitle(distribution, t); });

    // The handlers below are held by child widgets and may not rely on the section still being
    // there.
    const QPointer<DashboardDistributionSection> self(this);
    CMultiToggleButton::Options toggleOptions;
    toggleOptions.surfaceType = CSurfaceType::subtle;
    toggleOptions.expanded = true;
    auto *tabs = new CMultiToggleButton(
        {localised(&Translations::locations), localised(&Translations::types), localised(&Translations::changelogFilterTags)}, m_tab,
        [self](int index) { if (self) self->setTab(index); }, toggleOptions);
    tabs->setObjectName(QStringLiteral("distributionTabs"));
    auto *modes = new CMultiToggleButton({localised(&Translations::statisticsCountItems), localised(&Translations::statisticsCountPieces)},
                                         m_countMode, [self](int index) { if (self) self->setCountMode(index); }, toggleOptions);
    modes->setObjectName(QStringLiteral("distributionCountMode"));

    QWidget *chart = nullptr;
    if (!value) {
        chart = new CChartEmptyState(200, shown.isLoading() && !shown.hasError());
    } else {
        // The handler is called long after this run of the builder, so it keeps its own copy of
        // the distribution.
        const LabelDistribution distribution = *value;
        const auto name = [](const QString &id, const QString &fallback) { return SpecialLabelIdTranslation::labelText(id, fallback); };
        // Opens the items of one label. The tab is captured as well, so that the filter matches
        // the chart that was clicked and not a tab chosen later.
        const auto open = [self, tab, distribution](const QString &id, const UiText &label) {
            if (!self)
                return;
            // An id that belongs to no point, or a point without items, ends here without opening
            // anything.
            const std::optional<LabelDistributionPoint> point = pointFor(distribution, id);
            if (!point || point->itemIds.isEmpty())
                return;
            const QString title = textIn(self, label);
            const AppTheme *theme = AppTheme::find(self);
            // The translations are missing when no theme is found above the widget or its texts
            // are of another type. The items still open then, only without the filter's context
            // entries.
            const Translations *t = theme ? theme->texts().as<Translations>() : nullptr;
            openDrillDown(self, title, createDistributionFilter(tab, point->id, point->itemIds),
                          t ? distributionFilterContext(tab, point->id, title, *t) : std::nullopt);
        };
        // Tags become rows in a list of limited height, without the merging into "Others" that the
        // pie is given for small slices.
        if (tab == DistributionTab::tags) {
            chart = new CListChart(LabelDistributionPointListExtension::toListChartData(distribution.points, name),
                                   [open](const CListChartData &row) { open(row.id, row.label); },
                                   {.showPercentages = true, .maxHeight = 250, .rowSpacing = 8});
        } else {
            CPieChart::Options pieOptions{.maxSize = 400, .actionLabel = localised(&Translations::statisticsShow),
                                          .onAction = [open](const CPieChartData &slice) { open(slice.id, slice.label); }};
            chart = new CPieChart(LabelDistributionPointListExtension::toPieChartData(distribution.points, name), kDistributionOthersPercent,
                                  localised(&Translations::statisticsOthers), pieOptions);
        }
    }
    // The switches are rebuilt together with the chart and take their selection from the fields,
    // so the choice survives each rebuild.
    return dashboardStatsSection(localised(&Translations::statisticsDistribution), description, screen_icons::chartPie,
                                 Column{tabs, gap(8), modes, gap(16), chart}.widget());
}

} // namespace tovrik
