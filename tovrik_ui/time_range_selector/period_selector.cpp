/*
 * Adapts a multi-toggle, which works with positions, to a choice of periods. The list of periods
 * gives both the labels and the meaning of each index, so its order has to stay the same for as
 * long as the widget lives.
 */
#include "tovrik_ui/time_range_selector/period_selector.h"

namespace tovrik_ui {

namespace {
QList<UiText> labelsOf(const QList<foundation::Period> &periods, const PeriodLabelBuilder &labelBuilder)
{
    QList<UiText> labels;
    for (foundation::Period p : periods)
        labels.append(labelBuilder(p));
    return labels;
}

// The position of the period among the offered ones (the first when it is not offered).
int indexOf(const QList<foundation::Period> &periods, foundation::Period period) { return std::max(0, int(periods.indexOf(period))); }

CMultiToggleButtonOptions containedExpanded()
{
    CMultiToggleButtonOptions options;
    options.contained = true;
    options.expanded = true;
    return options;
}
} // namespace

// The base class is built before m_periods, so its arguments read the parameter `periods` and the
// callback keeps its own copy. The parameter may be moved from only afterwards, in the member
// initialiser.
PeriodSelector::PeriodSelector(foundation::Period selectedPeriod, std::function<void(foundation::Period)> onChanged,
                               PeriodLabelBuilder labelBuilder, QList<foundation::Period> periods, QWidget *parent)
    : CMultiToggleButton(labelsOf(periods, labelBuilder), indexOf(periods, selectedPeriod),
                         [periods, onChanged = std::move(onChanged)](int i) {
                             if (onChanged && i >= 0 && i < periods.size())
                                 onChanged(periods[i]);
                         },
                         containedExpanded(), parent),
      m_periods(std::move(periods))
{
}

// A period that is not offered selects the first one: with week and month offered, year is found
// at -1, which becomes 0, the week.
void PeriodSelector::setSelectedPeriod(foundation::Period period) { setSelectedIndex(indexOf(m_periods, period)); }

} // namespace tovrik_ui
