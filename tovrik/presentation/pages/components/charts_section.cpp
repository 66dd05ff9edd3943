/*
 * Hosts the chart samples in a view that builds them from the colour scheme. While building, the
 * view's callback runs distributionSample(), which creates the toggle and the pie and keeps
 * pointers to them. A later tap goes to chooseDistribution(), which updates those two widgets in
 * place. The chosen option lives in this class and not in the widgets, so a rebuild starts from
 * the last choice.
 */
#include "tovrik/presentation/pages/components/charts_section.h"

#include "tovrik/presentation/pages/components/charts_section_samples.h"
#include "tovrik/presentation/pages/components/components_section.h"
#include "tovrik/presentation/pages/components/scheme_built_view.h"
#include "tovrik_ui/components/buttons/c_multi_toggle_button.h"
#include "tovrik_ui/components/charts/c_pie_chart.h"
#include "tovrik_ui/components/charts/c_stats_section.h"
#include "tovrik_ui/components/inputs/c_label.h"
#include "tovrik_ui/layout/layout_box.h"

namespace tovrik {

using namespace tovrik_ui;

ChartsSection::ChartsSection(QWidget *parent)
    : QWidget(parent), m_view(new SchemeBuiltView([this](const CustomColorScheme &s) {
          return new ComponentsSection(UiText(QStringLiteral("Charts")), charts_samples::children(s, distributionSample(s)));
      }))
{
    Column{m_view}.attachTo(this);
}

// The cast fits because the view's builder returns nothing but a ComponentsSection; a null content
// stays null.
ComponentsSection *ChartsSection::section() const { return static_cast<ComponentsSection *>(m_view->content()); }

QWidget *ChartsSection::distributionSample(const CustomColorScheme &s)
{
    // Kept because a tap needs the colours again after this call has ended. The scheme must
    // therefore stay alive until the next build replaces the pointer.
    m_distributionScheme = &s;
    CMultiToggleButtonOptions toggle;
    toggle.contained = true;
    toggle.surfaceType = CSurfaceType::subtle;
    toggle.expanded = true;
    m_toggle = new CMultiToggleButton({UiText(QStringLiteral("Location")), UiText(QStringLiteral("Category"))}, m_distribution,
                                      [this](int option) { chooseDistribution(option); }, toggle);
    CPieChartOptions options;
    options.maxSize = 400;
    m_distributionChart = new CPieChart(charts_samples::distributionPoints(m_distribution, s), 0, UiText(QStringLiteral("Others")), options);
    QWidget *column = Column{m_toggle, gap(24), m_distributionChart}.widget();
    return new CStatsSection(new CLabel(UiText(QStringLiteral("Items Distribution")),
                                        {.description = UiText(QStringLiteral("Max: 50, Avg: 6")), .leadingIcon = IconData{0xE158}}),
                             column);
}

// Only the toggle and the pie show the option, so only they change.
void ChartsSection::chooseDistribution(int option)
{
    // Tapping the option already shown leaves the pie's data alone.
    if (option == m_distribution)
        return;
    m_distribution = option;
    m_toggle->setSelectedIndex(option);
    // The pointers are set by now, since the toggle that leads here is created in the same call
    // that fills them.
    m_distributionChart->setData(charts_samples::distributionPoints(option, *m_distributionScheme));
}

} // namespace tovrik
