#pragma once

#include "tovrik_ui/components/charts/c_pie_chart_data.h"
#include "tovrik_ui/theme/kit_widget.h"

#include <functional>
#include <optional>

class QVBoxLayout;

namespace tovrik_ui {

class CChartEmptyState;
class CLegendItem;
class PiePlot;

struct CPieChartOptions {
    std::function<void(const std::optional<CPieChartData> &)> onTap{}; // the selected point, or nothing
    double maxSize = 400;
    std::optional<UiText> actionLabel{};
    std::function<void(const CPieChartData &)> onAction{};
};

// The kit's pie chart with its legend: one slice per point labelled with its rounded percentage;
// points below `othersThreshold` percent merge into one "others" slice when at least two do. A
// tap on a slice or its legend item selects it (the slice grows); a tap on the others slice or
// item opens or closes its members in the legend, where they can be selected one by one.
class CPieChart : public KitWidget {
    Q_OBJECT
public:
    using Options = CPieChartOptions;

    CPieChart(QList<CPieChartData> data, double othersThreshold, UiText othersLabel, Options options = {},
              QWidget *parent = nullptr);
    ~CPieChart() override;

    void setData(QList<CPieChartData> data);

    // The slices shown, and the members of the others slice.
    const QList<CPieChartData> &displayedPoints() const { return m_display; }
    const QList<CPieChartData> &othersMembers() const { return m_members; }
    bool hasOthers() const { return m_members.size() > 1; }
    const Options &options() const { return m_opts; }

    std::optional<int> selectedIndex() const { return m_selectedIndex; }
    bool othersExpanded() const { return m_othersExpanded; }
    std::optional<QString> selectedOthersId() const { return m_selectedOthersId; }

    // A tap on the pie that hit slice `index` (-1: none; nothing: the pie gave no response).
    void tapSection(std::optional<int> index);

    PiePlot *plot() const { return m_plot; }
    CChartEmptyState *emptyState() const { return m_empty; }
    QList<CLegendItem *> legendItems() const { return m_legendItems; }
    QList<CLegendItem *> memberItems() const { return m_memberItems; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild(bool animate);
    void rebuildLegend();
    void scheduleLegend();
    void tapLegendItem(int index);
    void tapMember(const CPieChartData &member);

    QList<CPieChartData> m_data;
    double m_threshold;
    UiText m_othersLabel;
    Options m_opts;
    QList<CPieChartData> m_display, m_members;
    std::optional<int> m_selectedIndex;
    bool m_othersExpanded = false;
    std::optional<QString> m_selectedOthersId;

    QVBoxLayout *m_column;
    PiePlot *m_plot = nullptr;
    CChartEmptyState *m_empty = nullptr;
    QWidget *m_legend = nullptr;
    QList<CLegendItem *> m_legendItems, m_memberItems;
    bool m_legendScheduled = false;
    QMetaObject::Connection m_schemeWatch;
};

} // namespace tovrik_ui
