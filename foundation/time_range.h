#pragma once

#include "foundation/clock.h"
#include "foundation/date_time.h"
#include "foundation/enum_names.h"

#include <QHashFunctions>
#include <QString>

#include <array>
#include <cstddef>
#include <iosfwd>
#include <utility>

namespace foundation {

// Calendar periods of the statistics, in this order.
ORDOVA_ENUM(Period, day, week, month, year);

inline constexpr std::array<Period, 4> kPeriods = enumValues<Period>();

// The value name ("week").
inline QString periodName(Period period) { return enumName(period); }

// One concrete range of a period, in local wall-clock time. Weeks run Monday to Sunday. A day
// range ends at the last millisecond of the day (23:59:59.999); a week, month or year range ends
// at 00:00 of its last day, not at the end of that day.
//
// Days and weeks step by calendar dates, not by elapsed time: the start of a range is always
// local midnight, also across a change of daylight-saving time.
class TimeRange {
public:
    TimeRange(Period period, const DateTime &start, const DateTime &end)
        : m_period(period), m_start(start), m_end(end)
    {
    }

    // The range of the period that holds the current local time.
    static TimeRange current(Period period, const Clock &clock = *Clock::system());

    Period period() const { return m_period; }
    const DateTime &start() const { return m_start; }
    const DateTime &end() const { return m_end; }

    // The following and the preceding range of the same period.
    TimeRange next() const;
    TimeRange prev() const;

    // Whether the next range starts after the current local time.
    bool isNextInFuture(const Clock &clock = *Clock::system()) const;

    // "TimeRange(period: Period.week, start: 2025-01-06 00:00:00.000, end: 2025-01-12 00:00:00.000)".
    QString toString() const;

    friend bool operator==(const TimeRange &, const TimeRange &) = default;

private:
    Period m_period;
    DateTime m_start;
    DateTime m_end;
};

inline size_t qHash(const TimeRange &range, size_t seed = 0)
{
    return qHashMulti(seed, QLatin1StringView("TimeRange"), int(range.period()), range.start(), range.end());
}

std::ostream &operator<<(std::ostream &out, const TimeRange &range);

// The first and the last instant of the bucket of `period` that holds `date` (read as a local
// date): day 00:00 to 23:59:59.999, a week from Monday 00:00 to Sunday 23:59:59.999, a month or a
// year from its first day 00:00 to its last day 23:59:59.999.
std::pair<DateTime, DateTime> dateRangeForPeriod(const DateTime &date, Period period);

// The period `periodsBack` periods before the one that holds `now`, as local midnights: its start
// and the start of the period after it (the end is not part of it).
std::pair<DateTime, DateTime> periodBoundaries(const DateTime &now, Period period, int periodsBack);

} // namespace foundation

template <>
struct std::hash<foundation::TimeRange> {
    size_t operator()(const foundation::TimeRange &range) const noexcept { return qHash(range); }
};
