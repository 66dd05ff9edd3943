/*
 * Holds the points, the selection and the open state of the merged slice, and keeps plot and
 * legend in step with them. rebuild() turns the raw points into m_display, which PiePlot reads
 * back through the chart. Taps on the plot or the legend change the state and end in
 * scheduleLegend(), which repaints the plot and queues a new legend. m_selectedIndex is a position
 * in m_display, while a member of the merged slice is selected by its id in m_selectedOthersId.
 */
#include "tovrik_ui/components/charts/c_pie_chart.h"

#include "tovrik_ui/components/charts/c_chart_empty_state.h"
#include "tovrik_ui/components/charts/c_legend_item.h"
#include "tovrik_ui/components/charts/c_pie_plot.h"
#include "tovrik_ui/components/inputs/wrap_layout.h"

#include <QVBoxLayout>

namespace tovrik_ui {

namespace {
constexpr int pieChartLegendGap = 16, legendSpacing = 16, legendRunSpacing = 8, memberIndent = 20, pieChartEmptyHeight = 200;
} // namespace

CPieChart::CPieChart(QList<CPieChartData> data, double othersThreshold, UiText othersLabel, Options options, QWidget *parent)
    : KitWidget(parent), m_data(std::move(data)), m_threshold(othersThreshold), m_othersLabel(std::move(othersLabel)),
      m_opts(std::move(options))
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    rebuild(false);
}

CPieChart::~CPieChart() = default;

void CPieChart::setData(QList<CPieChartData> data)
{
    // Has to come before the data changes: the plot records the values it shows now, to animate
    // from them.
    if (m_plot)
        m_plot->aboutToChange();
    m_data = std::move(data);
    rebuild(true);
}

void CPieChart::showEvent(QShowEvent *event)
{
    // m_schemeWatch tests false until it is connected, so showing the chart again adds no second
    // connection.
    KitWidget::showEvent(event);
    // The others slice takes its colour from the scheme.
    if (!m_schemeWatch && theme())
        m_schemeWatch = connect(theme(), &AppTheme::changed, this, [this] {
            // Other slices carry their colours in the data, so without a merged slice a scheme
            // change needs no rebuild here.
            if (hasOthers())
                rebuild(false);
        });
}

void CPieChart::rebuild(bool animate)
{
    // A threshold of 0 or less turns merging off; the cleared members then make hasOthers() false.
    if (m_threshold > 0) {
        const QColor othersColor = CustomColorScheme::withAlpha(scheme().textTertiary, 0x80);
        m_display = pie_chart_data::displayPoints(m_data, othersColor, m_othersLabel, m_threshold);
        // This can hold a single point, which displayPoints() leaves unmerged; hence hasOthers()
        // asks for more than one.
        m_members = pie_chart_data::othersPoints(m_data, m_threshold);
    } else {
        m_display = pie_chart_data::computePercentages(m_data);
        m_members.clear();
    }
    if (m_data.isEmpty()) {
        // Plot and empty state replace each other at position 0 of the column, and rebuildLegend()
        // relies on one of them being there.
        delete m_plot;
        m_plot = nullptr;
        if (!m_empty) {
            m_empty = new CChartEmptyState(pieChartEmptyHeight, false, std::nullopt, this);
            m_column->insertWidget(0, m_empty);
        }
    } else {
        delete m_empty;
        m_empty = nullptr;
        if (!m_plot) {
            m_plot = new PiePlot(this);
            m_column->insertWidget(0, m_plot);
            // A new plot has recorded no earlier values to animate from.
            animate = false;
        }
        m_plot->dataChanged(animate);
    }
    rebuildLegend();
}

void CPieChart::scheduleLegend()
{
    if (m_plot)
        m_plot->update();
    // A legend item's own tap rebuilds the legend: after the tap has returned.
    if (m_legendScheduled)
        return;
    // Several requests before the event loop runs again end in one rebuild. The flag is cleared
    // before that rebuild, so a later request is queued anew.
    m_legendScheduled = true;
    QMetaObject::invokeMethod(this, [this] {
        m_legendScheduled = false;
        rebuildLegend();
    }, Qt::QueuedConnection);
}

void CPieChart::rebuildLegend()
{
    // Deletes the legend items with it, as they are its descendants, so the two lists must be
    // emptied before anyone reads them.
    delete m_legend;
    m_legend = nullptr;
    m_legendItems.clear();
    m_memberItems.clear();
    // The legend has left the layout on deletion, but the spacing above it has not. takeAt() hands
    // over the item, so it is deleted here.
    while (m_column->count() > 1)
        delete m_column->takeAt(m_column->count() - 1);
    if (m_data.isEmpty())
        return;

    m_legend = new QWidget(this);
    auto *wrap = new WrapLayout(legendSpacing, m_legend);
    wrap->setRunSpacing(legendRunSpacing);
    const bool others = hasOthers();
    for (int i = 0; i < m_display.size(); ++i) {
        const CPieChartData &point = m_display[i];
        // The id alone does not make a merged slice: without hasOthers() the item gets no count
        // and cannot be opened.
        const bool isOthers = point.id == CPieChartData::othersId;
        CLegendItemOptions o{.color = point.color, .label = point.label, .icon = point.icon, .selectedIcon = point.selectedIcon};
        if (isOthers && others) {
            const qsizetype count = m_members.size();
            const UiText label = m_othersLabel;
            // The count is added when the label is read, so it follows the label in whichever text
            // table is used: "Others" with three members reads "Others (3)".
            o.label = UiText(UiText::Read([label, count](const TextTable &t) {
                return label.resolve(t) + QStringLiteral(" (") + QString::number(count) + u')';
            }));
            o.isExpandable = true;
            o.isExpanded = m_othersExpanded;
        }
        o.value = QString::number(point.value);
        o.isSelected = m_selectedIndex == i;
        o.onTap = [this, i] { tapLegendItem(i); };
        // The merged slice stands for several points, so it offers no action; its members do,
        // below.
        if (!isOthers && m_opts.actionLabel) {
            o.actionLabel = *m_opts.actionLabel;
            if (m_opts.onAction)
                o.onAction = [this, point] { m_opts.onAction(point); };
        }
        auto *column = new QWidget(m_legend);
        auto *rows = new QVBoxLayout(column);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        auto *item = new CLegendItem(std::move(o));
        rows->addWidget(item, 0, Qt::AlignLeft);
        m_legendItems.append(item);
        // Members exist as items only while the group is open, so memberItems() is empty when it
        // is closed.
        if (isOthers && others && m_othersExpanded) {
            auto *members = new QVBoxLayout;
            members->setContentsMargins(memberIndent, 0, 0, 0);
            members->setSpacing(0);
            for (const CPieChartData &member : m_members) {
                CLegendItemOptions mo{.color = member.color, .label = member.label, .icon = member.icon,
                                      .selectedIcon = member.selectedIcon};
                mo.value = QString::number(member.value);
                mo.isSelected = m_selectedOthersId == member.id;
                mo.onTap = [this, member] { tapMember(member); };
                if (m_opts.actionLabel) {
                    mo.actionLabel = *m_opts.actionLabel;
                    if (m_opts.onAction)
                        mo.onAction = [this, member] { m_opts.onAction(member); };
                }
                auto *memberItem = new CLegendItem(std::move(mo));
                members->addWidget(memberItem, 0, Qt::AlignLeft);
                m_memberItems.append(memberItem);
            }
            rows->addLayout(members);
        }
        wrap->addWidget(column);
    }
    m_column->addSpacing(pieChartLegendGap);
    m_column->addWidget(m_legend);
    updateGeometry();
}

// Clears the selection for nothing or -1, opens or closes the merged slice, and selects otherwise.
// Unlike a tap on a legend item, a second tap on the same slice keeps it selected.
void CPieChart::tapSection(std::optional<int> index)
{
    if (!index) {
        m_selectedIndex.reset();
        if (m_opts.onTap)
            m_opts.onTap(std::nullopt);
        scheduleLegend();
        return;
    }
    const int i = *index;
    const bool inRange = i >= 0 && i < m_display.size();
    if (inRange && m_display[i].id == CPieChartData::othersId && hasOthers()) {
        // Opening or closing is not a selection: m_selectedIndex stays and onTap is not called.
        m_othersExpanded = !m_othersExpanded;
        scheduleLegend();
        return;
    }
    m_selectedIndex = i == -1 ? std::nullopt : std::optional<int>(i);
    if (m_opts.onTap)
        m_opts.onTap(inRange ? std::optional<CPieChartData>(m_display[i]) : std::nullopt);
    scheduleLegend();
}

// A tap on an ordinary item works as a switch: the first selects its slice, the second clears it
// and reports nothing selected.
void CPieChart::tapLegendItem(int index)
{
    if (index < m_display.size() && m_display[index].id == CPieChartData::othersId && hasOthers()) {
        m_othersExpanded = !m_othersExpanded;
        // A closed group shows no members, so none may stay selected.
        if (!m_othersExpanded)
            m_selectedOthersId.reset();
        scheduleLegend();
        return;
    }
    m_selectedOthersId.reset();
    if (m_selectedIndex == index) {
        m_selectedIndex.reset();
        if (m_opts.onTap)
            m_opts.onTap(std::nullopt);
    } else {
        m_selectedIndex = index;
        if (m_opts.onTap)
            m_opts.onTap(m_display[index]);
    }
    scheduleLegend();
}

// The reference points into the tapped item's own closure, so the legend must not be rebuilt
// directly from here; scheduleLegend() waits until the tap is over.
void CPieChart::tapMember(const CPieChartData &member)
{
    if (m_selectedOthersId == member.id) {
        m_selectedOthersId.reset();
    } else {
        m_selectedOthersId = member.id;
        // Selecting a member takes the selection off the slices, so the plot draws none of them
        // enlarged.
        m_selectedIndex.reset();
    }
    if (m_opts.onTap)
        m_opts.onTap(member);
    scheduleLegend();
}

} // namespace tovrik_ui
