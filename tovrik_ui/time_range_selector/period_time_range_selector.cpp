/*
 * Joins a period choice and a range navigator that report through the same callback. Neither path
 * stores the new range here: the owner receives it and passes it back through setTimeRange(),
 * which brings both children in line.
 */
#include "tovrik_ui/time_range_selector/period_time_range_selector.h"

#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/time_range_selector/time_range_navigator.h"

namespace tovrik_ui {

PeriodTimeRangeSelector::PeriodTimeRangeSelector(foundation::TimeRange timeRange,
                                                 std::function<void(const foundation::TimeRange &)> onChanged,
                                                 PeriodLabelBuilder labelBuilder, QList<foundation::Period> periods,
                                                 QString locale, std::shared_ptr<const foundation::Clock> clock,
                                                 QWidget *parent)
    : QWidget(parent), m_range(timeRange)
{
    // A caller may pass null explicitly despite the default argument, and the period callback
    // dereferences the clock.
    if (!clock)
        clock = foundation::Clock::system();
    m_periods = new PeriodSelector(
        timeRange.period(),
        [this, onChanged, clock](foundation::Period period) {
            // Compared with m_range rather than the constructor's argument, so the test follows
            // later setTimeRange() calls.
            if (period != m_range.period() && onChanged)
                onChanged(foundation::TimeRange::current(period, *clock));
        },
        std::move(labelBuilder), std::move(periods));
    m_navigator = new TimeRangeNavigator(timeRange, onChanged, std::move(locale), clock);
    Column{m_periods, aligned(m_navigator, Qt::AlignHCenter)}.spacing(16).attachTo(this);
    // Layouts ask a widget for its height at a given width only when its policy has this flag.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void PeriodTimeRangeSelector::setTimeRange(const foundation::TimeRange &timeRange)
{
    // Stored first, so that the period callback compares with the new range from here on.
    m_range = timeRange;
    m_periods->setSelectedPeriod(timeRange.period());
    m_navigator->setTimeRange(timeRange);
}

} // namespace tovrik_ui
