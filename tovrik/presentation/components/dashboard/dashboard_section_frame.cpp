/*
 * Holds the layout helpers that the dashboard's chart sections share. One wraps finished content
 * in a titled section, one puts a period selector above a chart or its placeholder, and one
 * refreshes a view after its state changed.
 */
#include "tovrik/presentation/components/dashboard/dashboard_section_frame.h"

#include "tovrik/presentation/components/dashboard/chart_data_mapping.h"
#include "tovrik_ui/components/charts/c_chart_empty_state.h"
#include "tovrik_ui/components/charts/c_stats_section.h"
#include "tovrik_ui/components/inputs/c_label.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/time_range_selector/period_selector.h"

namespace tovrik {

using namespace tovrik_ui;

QWidget *dashboardStatsSection(const UiText &title, const UiText &subtitle, IconData icon, QWidget *content)
{
    return new CStatsSection(new CLabel(title, {.description = subtitle, .leadingIcon = icon}), content);
}

QWidget *periodChartContent(foundation::Period period, std::function<void(foundation::Period)> onChanged, const QString &selectorName,
                            QWidget *chart, bool loading)
{
    auto *selector = new PeriodSelector(period, std::move(onChanged), &periodText);
    selector->setObjectName(selectorName);
    // The placeholder is made only when chart is null, so loading has no effect once a chart is
    // passed.
    return Column{selector, gap(16), chart ? chart : new CChartEmptyState(180, loading)}.widget();
}

void rebuildBuiltView(ConsumerView *view)
{
    // State set before the first build needs no rebuild, because the builder reads it when it
    // first runs.
    if (view->buildCount() > 0)
        view->rebuild();
}

} // namespace tovrik
