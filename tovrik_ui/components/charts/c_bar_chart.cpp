/*
 * Holds the data and the selection of a bar chart and keeps the widgets that show them in one
 * column. New data goes through rebuild(), which puts either the plot or the empty state in the
 * column's first place and then calls rebuildBelow() for the legend and the action bar. Taps on
 * the plot arrive in tapBar(), taps on the legend in the items' own callbacks; both change
 * m_selection, repaint the plot and remake the parts below. m_grouped is fixed at construction and
 * decides which lists the accessors read.
 */
#include "tovrik_ui/components/charts/c_bar_chart.h"

#include "tovrik_ui/components/charts/c_bar_chart_action_bar.h"
#include "tovrik_ui/components/charts/c_bar_plot.h"
#include "tovrik_ui/components/charts/c_chart_empty_state.h"
#include "tovrik_ui/components/charts/c_legend_item.h"
#include "tovrik_ui/components/inputs/wrap_layout.h"

#include <QVBoxLayout>

namespace tovrik_ui {

namespace {
constexpr int legendGap = 4, actionBarGap = 8, legendSpacing = 12, legendRunSpacing = 4;
} // namespace

// Builds only the empty column. The callers store their data first and then call rebuild(), which
// needs dataCount() to choose between plot and empty state.
CBarChart::CBarChart(bool grouped, double height, Options options, QWidget *parent)
    : KitWidget(parent), m_grouped(grouped), m_height(height), m_opts(std::move(options))
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

CBarChart::CBarChart(QList<CBarChartData> data, double height, Options options, QWidget *parent)
    : CBarChart(false, height, std::move(options), parent)
{
    m_data = std::move(data);
    rebuild(false);
}

CBarChart *CBarChart::grouped(QList<CGroupedBarChartData> groupedData, QList<CBarChartSeries> series, double height,
                              Options options, QWidget *parent)
{
    auto *chart = new CBarChart(true, height, std::move(options), parent);
    chart->m_groups = std::move(groupedData);
    chart->m_series = std::move(series);
    chart->rebuild(false);
    return chart;
}

CBarChart::~CBarChart() = default;

void CBarChart::setData(QList<CBarChartData> data)
{
    // The plot is told while the chart still holds the old data; after the assignment below,
    // valueAt() and the other accessors already answer with the new values.
    if (m_plot)
        m_plot->aboutToChange();
    m_data = std::move(data);
    rebuild(true);
}

void CBarChart::setGroupedData(QList<CGroupedBarChartData> groupedData, QList<CBarChartSeries> series)
{
    if (m_plot)
        m_plot->aboutToChange();
    m_groups = std::move(groupedData);
    m_series = std::move(series);
    rebuild(true);
}

double CBarChart::maxY() const
{
    // Leaves a fifth of headroom above the tallest bar: a largest value of 50 gives an axis top of
    // 60.
    return 1.2 * (m_grouped ? bar_chart_math::computeMaxY(m_groups) : bar_chart_math::computeMaxY(m_data));
}

double CBarChart::interval() const
{
    // A height of 200 aims at 5 lines; with maxY() at 60 the raw step is 12, which is rounded to
    // 10.
    return bar_chart_math::calculateNiceInterval(bar_chart_math::calculateTargetGridLines(m_height), maxY());
}

double CBarChart::barWidth() const
{
    return bar_chart_math::calculateBarWidth(width(), dataCount(), seriesCount(), m_opts.minBarWidth, m_opts.maxBarWidth);
}

double CBarChart::valueAt(int group, int rod) const
{
    // Indexes outside the data give 0, so a selection or hit kept from longer data can be asked
    // for without a check.
    if (m_grouped) {
        if (group < 0 || group >= m_groups.size() || rod < 0 || rod >= m_series.size())
            return 0;
        return m_groups[group].valueFor(m_series[rod].key);
    }
    return group >= 0 && group < m_data.size() ? m_data[group].value : 0;
}

// Unlike valueAt(), this checks no range: `index` must lie in 0 to dataCount() - 1.
UiText CBarChart::xLabelAt(int index) const
{
    if (m_grouped)
        return m_groups[index].shortLabel.value_or(m_groups[index].label);
    return m_data[index].shortLabel.value_or(m_data[index].label);
}

void CBarChart::rebuild(bool animate)
{
    if (dataCount() == 0) {
        delete m_plot;
        m_plot = nullptr;
        if (!m_empty) {
            m_empty = new CChartEmptyState(m_height, false, std::nullopt, this);
            m_column->insertWidget(0, m_empty);
        }
    } else {
        delete m_empty;
        m_empty = nullptr;
        if (!m_plot) {
            m_plot = new BarPlot(this);
            m_column->insertWidget(0, m_plot);
            // A plot made just now has shown no earlier bars to move from.
            animate = false;
        }
        m_plot->dataChanged(animate);
    }
    rebuildBelow();
}

// The legend and the action bar follow the data and the selection: they are made again.
void CBarChart::rebuildBelow()
{
    delete m_legend;
    m_legend = nullptr;
    m_legendItems.clear();
    delete m_actionBar;
    m_actionBar = nullptr;
    // Deleting the widgets above already took their items out of the layout, but the spacing added
    // before them stays. Everything after item 0, the plot or empty state, is dropped so that gaps
    // don't pile up with every rebuild.
    while (m_column->count() > 1)
        delete m_column->takeAt(m_column->count() - 1);
    if (dataCount() == 0)
        return;

    // -1 matches no bar, so without a selection no legend item is marked.
    const int sg = m_selection ? m_selection->first : -1;
    if (m_opts.showLegend) {
        m_legend = new QWidget(this);
        auto *wrap = new WrapLayout(legendSpacing, m_legend);
        wrap->setRunSpacing(legendRunSpacing);
        wrap->setCentred(true);
        if (m_grouped) {
            for (const CBarChartSeries &series : m_series)
                m_legendItems.append(new CLegendItem({.color = series.color, .label = series.label}));
        } else {
            for (int i = 0; i < m_data.size(); ++i) {
                const CBarChartData &bar = m_data[i];
                CLegendItemOptions o{.color = bar.color, .label = bar.label};
                // The cast drops the fraction: 12.9 is shown as 12.
                if (m_opts.showLegendValues)
                    o.value = QString::number(static_cast<qint64>(bar.value));
                o.isSelected = sg == i;
                o.onTap = [this, i] {
                    // A second tap on the same item clears the selection. The bar index is 0
                    // because an ungrouped chart has one bar per data point.
                    const bool wasSelected = m_selection && m_selection->first == i;
                    m_selection = wasSelected ? Selection() : Selection(std::pair{i, 0});
                    if (m_plot)
                        m_plot->update();
                    // Queued because rebuildBelow() deletes the legend items, among them the one
                    // whose onTap is still running. With the chart as context, the call is dropped
                    // if the chart is destroyed first.
                    QMetaObject::invokeMethod(this, [this] { rebuildBelow(); }, Qt::QueuedConnection);
                };
                if (bar.value > 0 && m_opts.actionLabel) {
                    o.actionLabel = *m_opts.actionLabel;
                    // The bar is captured by copy, so the callback gets the values this item was
                    // built with and doesn't depend on m_data.
                    if (m_opts.onAction)
                        o.onAction = [this, bar] { m_opts.onAction(bar); };
                }
                m_legendItems.append(new CLegendItem(std::move(o)));
            }
        }
        for (CLegendItem *item : m_legendItems)
            wrap->addWidget(item);
        m_column->addSpacing(legendGap);
        m_column->addWidget(m_legend);
    }

    if (m_grouped && m_opts.groupActionLabel && m_selection) {
        const auto [g, b] = *m_selection;
        // The selection survives new data and may point past its end; the action bar is then left
        // out while m_selection stays as it is.
        if (g >= 0 && g < m_groups.size() && b >= 0 && b < m_series.size()) {
            const CGroupedBarChartData group = m_groups[g];
            const CBarChartSeries series = m_series[b];
            const double value = group.valueFor(series.key);
            std::function<void()> action;
            if (value > 0 && m_opts.onGroupAction)
                action = [this, group, series] { m_opts.onGroupAction(group, series); };
            // The labels are joined when the title is resolved, not here, so the title follows the
            // text table it is given.
            const UiText title(UiText::Read([group, series](const TextTable &t) {
                return group.label.resolve(t) + u' ' + series.label.resolve(t);
            }));
            // A bar with value 0 still gets its title and value, but no label and therefore no
            // button.
            m_actionBar = new CBarChartActionBar(title, static_cast<qint64>(value), series.color,
                                                 value > 0 ? m_opts.groupActionLabel : std::nullopt, std::move(action), this);
            m_column->addSpacing(actionBarGap);
            m_column->addWidget(m_actionBar);
        }
    }
    updateGeometry();
}

void CBarChart::tapBar(std::optional<std::pair<int, int>> hit)
{
    if (!hit) {
        m_selection.reset();
    } else {
        // Tapping the selected bar again clears the selection, and so does a tap that hits
        // nothing. onBarTap runs for an ungrouped hit in either case, also when the tap deselects.
        m_selection = m_selection == hit ? Selection() : Selection(hit);
        if (!m_grouped && hit->first >= 0 && hit->first < m_data.size() && m_opts.onBarTap)
            m_opts.onBarTap(m_data[hit->first]);
    }
    if (m_plot)
        m_plot->update();
    // Can run directly, unlike after a legend tap: it leaves the plot that reports the tap alive.
    rebuildBelow();
}

} // namespace tovrik_ui
