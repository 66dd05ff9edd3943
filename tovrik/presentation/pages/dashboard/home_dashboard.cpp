/*
 * Puts the dashboard's sections into one masonry grid inside a scroll area and adapts that grid to
 * the window's width. The sections are created once, in the constructor, and handed to the grid.
 * After that only the column count and the insets change, recomputed on construction, on resize
 * and on show.
 */
#include "tovrik/presentation/pages/dashboard/home_dashboard.h"

#include "tovrik/presentation/components/buttons/animated_floating_action_button.h"
#include "tovrik/presentation/components/dashboard/dashboard_activity_chart.h"
#include "tovrik/presentation/components/dashboard/dashboard_bucket_charts.h"
#include "tovrik/presentation/components/dashboard/dashboard_cumulative_chart.h"
#include "tovrik/presentation/components/dashboard/dashboard_distribution_section.h"
#include "tovrik/presentation/components/dashboard/dashboard_missing_labels_card.h"
#include "tovrik/presentation/components/dashboard/dashboard_recent_activity.h"
#include "tovrik/presentation/components/dashboard/dashboard_summary_cards.h"
#include "tovrik/presentation/components/dashboard/dashboard_user_activity_chart.h"
#include "tovrik/presentation/pages/dashboard/masonry_grid.h"
#include "tovrik/presentation/utils/page_scroll_area.h"
#include "tovrik/presentation/utils/screen_size_utils.h"
#include "tovrik_ui/layout/layout_box.h"

#include <QScrollArea>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// The order is part of the layout: the grid places the sections one by one in this order, so
// moving an entry can shift the ones after it to another column. In a single column it is simply
// the order from top to bottom.
QList<QWidget *> dashboardSections()
{
    const auto named = [](QWidget *section, const char *name) {
        section->setObjectName(QLatin1String(name));
        return section;
    };
    return {
        named(new DashboardSummaryCards, "dashboardSummary"),
        named(new DashboardRecentActivity, "dashboardRecentActivity"),
        named(new DashboardBucketChart(DashboardBucketChart::Kind::expiration), "dashboardExpirationChart"),
        named(new DashboardBucketChart(DashboardBucketChart::Kind::verification), "dashboardVerificationChart"),
        named(new DashboardDistributionSection, "dashboardDistribution"),
        named(new DashboardBucketChart(DashboardBucketChart::Kind::stockLevel), "dashboardStockLevelChart"),
        named(new DashboardBucketChart(DashboardBucketChart::Kind::itemAge), "dashboardItemAgeChart"),
        named(new DashboardActivityChart, "dashboardActivityChart"),
        named(new DashboardCumulativeChart, "dashboardCumulativeChart"),
        named(new DashboardUserActivityChart, "dashboardUserActivityChart"),
        named(new DashboardMissingLabelsCard, "dashboardMissingLabels"),
        named(new DashboardBucketChart(DashboardBucketChart::Kind::printing), "dashboardPrintingHistoryChart"),
    };
}

} // namespace

HomeDashboard::HomeDashboard(QWidget *parent) : QWidget(parent)
{
    // The grid receives its sections before it becomes the scroll area's content, and both members
    // must be set before updateColumns, which uses the grid.
    m_scroll = pageScrollArea();
    m_grid = new MasonryGrid(dashboardSections());
    setPageScrollContent(m_scroll, m_grid);
    Column{m_scroll}.attachTo(this);
    updateColumns();
}

// Safe to repeat often, because the grid's setters return early when nothing changed.
void HomeDashboard::updateColumns()
{
    // The window's width decides, not this widget's own, which can be smaller. A window 900 wide
    // gives two columns and the grid's default bottom inset of 64; one 600 wide gives one column
    // and the button's clearance instead.
    const bool desktop = ScreenSizeUtils::isDesktopWidth(ScreenSizeUtils::windowWidth(this));
    m_grid->setColumns(desktop ? 2 : 1);
    // The narrow items screen's create button floats over the page's end.
    m_grid->setInsets({.top = MasonryGrid::Insets{}.top,
                       .bottom = desktop ? MasonryGrid::Insets{}.bottom : AnimatedFloatingActionButton::clearance});
}

void HomeDashboard::resizeEvent(QResizeEvent *event)
{
    updateColumns();
    QWidget::resizeEvent(event);
}

// The page may have been constructed outside its final window, where the width read by the
// constructor says little about the layout needed, so the choice is made again here.
void HomeDashboard::showEvent(QShowEvent *event)
{
    updateColumns();
    QWidget::showEvent(event);
}

} // namespace tovrik
