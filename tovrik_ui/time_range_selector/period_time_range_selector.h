#pragma once

#include "tovrik_ui/time_range_selector/period_selector.h"

#include <QWidget>

#include <memory>

namespace tovrik_ui {

class TimeRangeNavigator;

// A period selector over a range navigator. Choosing another period reports the current range of
// that period; choosing the current one again does nothing.
class PeriodTimeRangeSelector : public QWidget {
    Q_OBJECT
public:
    PeriodTimeRangeSelector(foundation::TimeRange timeRange, std::function<void(const foundation::TimeRange &)> onChanged,
                            PeriodLabelBuilder labelBuilder,
                            QList<foundation::Period> periods = QList<foundation::Period>(foundation::kPeriods.begin(), foundation::kPeriods.end()),
                            QString locale = {}, std::shared_ptr<const foundation::Clock> clock = foundation::Clock::system(),
                            QWidget *parent = nullptr);

    void setTimeRange(const foundation::TimeRange &timeRange);
    PeriodSelector *periodSelector() const { return m_periods; }
    TimeRangeNavigator *navigator() const { return m_navigator; }

private:
    foundation::TimeRange m_range;
    PeriodSelector *m_periods;
    TimeRangeNavigator *m_navigator;
};

} // namespace tovrik_ui
