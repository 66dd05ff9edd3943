#pragma once

#include "tovrik_ui/components/charts/c_bar_chart_data.h"
#include "tovrik_ui/theme/kit_widget.h"
#include "tovrik_ui/theme/text_span.h"

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace tovrik_ui {

class BarPlot;
class CBarChartActionBar;
class CChartEmptyState;
class CLegendItem;

enum class CLegendPosition { bottom };

// The options both kinds of bar chart share.
struct CBarChartOptions {
    std::optional<UiText> xAxisLabel{};
    std::optional<UiText> yAxisLabel{};
    double minBarWidth = 6;
    double maxBarWidth = 32;
    std::optional<int> maxVisibleXLabels{};
    bool showXLabels = true;
    bool showZeroBars = false;
    bool showLegend = false;
    CLegendPosition legendPosition = CLegendPosition::bottom;
    bool showLegendValues = false;
    std::function<void(const CBarChartData &)> onBarTap{};
    std::optional<UiText> actionLabel{};
    std::function<void(const CBarChartData &)> onAction{};
    std::optional<UiText> groupActionLabel{};
    std::function<void(const CGroupedBarChartData &, const CBarChartSeries &)> onGroupAction{};
    // Custom tooltip content (nothing: the default title and value).
    std::function<std::optional<QList<TextSpan>>(const CBarChartData &, const CustomColorScheme &)> tooltipBuilder{};
    std::function<std::optional<QList<TextSpan>>(const CGroupedBarChartData &, const CBarChartSeries &, double,
                                                 const CustomColorScheme &)>
        groupTooltipBuilder{};
};

// The kit's bar chart, one bar per data point or (grouped) one bar per series in every group. It
// picks the top of its y axis and a nice grid step itself, abbreviates axis labels with K and M,
// thins the x labels of many bars, and selects a bar on a tap (the others dim, the selected one
// keeps its tooltip). Below the plot it can show a legend and, for a grouped chart, an action
// bar for the selected bar. New data animates over 150 ms on the animation clock; the selection
// survives new data.
class CBarChart : public KitWidget {
    Q_OBJECT
public:
    using Options = CBarChartOptions;
    // (group index, bar index within the group).
    using Selection = std::optional<std::pair<int, int>>;

    CBarChart(QList<CBarChartData> data, double height, Options options = {}, QWidget *parent = nullptr);
    static CBarChart *grouped(QList<CGroupedBarChartData> groupedData, QList<CBarChartSeries> series, double height,
                              Options options = {}, QWidget *parent = nullptr);
    ~CBarChart() override;

    void setData(QList<CBarChartData> data);
    void setGroupedData(QList<CGroupedBarChartData> groupedData, QList<CBarChartSeries> series);

    bool isGrouped() const { return m_grouped; }
    const QList<CBarChartData> &data() const { return m_data; }
    const QList<CGroupedBarChartData> &groupedData() const { return m_groups; }
    const QList<CBarChartSeries> &series() const { return m_series; }
    const Options &options() const { return m_opts; }
    double chartHeight() const { return m_height; }
    int dataCount() const { return m_grouped ? static_cast<int>(m_groups.size()) : static_cast<int>(m_data.size()); }
    int seriesCount() const { return m_grouped ? static_cast<int>(m_series.size()) : 1; }
    double maxY() const;
    double interval() const;
    double barWidth() const;
    const Selection &selection() const { return m_selection; }

    // A tap that hit bar `rod` of group `group` (or nothing), as the plot reports it.
    void tapBar(std::optional<std::pair<int, int>> hit);

    // The parts shown now (absent when not shown).
    BarPlot *plot() const { return m_plot; }
    CChartEmptyState *emptyState() const { return m_empty; }
    QList<CLegendItem *> legendItems() const { return m_legendItems; }
    CBarChartActionBar *actionBar() const { return m_actionBar; }

    // The value of a bar: group i's value for series j (or bar i's value).
    double valueAt(int group, int rod) const;
    UiText xLabelAt(int index) const;

private:
    CBarChart(bool grouped, double height, Options options, QWidget *parent);
    void rebuild(bool animate);
    void rebuildBelow();

    bool m_grouped;
    double m_height;
    Options m_opts;
    QList<CBarChartData> m_data;
    QList<CGroupedBarChartData> m_groups;
    QList<CBarChartSeries> m_series;
    Selection m_selection;

    QVBoxLayout *m_column;
    BarPlot *m_plot = nullptr;
    CChartEmptyState *m_empty = nullptr;
    QWidget *m_legend = nullptr;
    QList<CLegendItem *> m_legendItems;
    CBarChartActionBar *m_actionBar = nullptr;
};

} // namespace tovrik_ui
