/*
 * Turns instants into calendar fields and back. Reading fields first shifts a local instant by its
 * zone offset to wall time, then splits that into a day number and the time within the day.
 * Calendar steps take the fields from parts(), change them and hand them to fromParts(), which
 * carries excess values over and turns local wall time back into an instant. LocalZone supplies
 * the zone step in both directions.
 */
#include "foundation/date_time.h"

#include "foundation/civil_calendar.h"
#include "foundation/local_zone.h"

#include <algorithm>
#include <ostream>

namespace foundation {

namespace {

// Wall-clock microseconds (as if the wall time were UTC) shown by a value in its own zone.
std::int64_t wallMicros(std::int64_t micros, bool utc)
{
    if (utc)
        return micros;
    // Rounded down so that the offset is looked up for the second the instant lies in, also before
    // 1970: -1 µs belongs to second -1.
    const std::int64_t seconds = civil::floorDiv(micros, civil::kMicrosPerSecond);
    return micros + std::int64_t(LocalZone::offsetSecondsAt(seconds)) * civil::kMicrosPerSecond;
}

} // namespace

DateTime DateTime::fromMicrosecondsSinceEpoch(std::int64_t microseconds, bool isUtc)
{
    return DateTime(microseconds, isUtc);
}

DateTime DateTime::fromMillisecondsSinceEpoch(std::int64_t milliseconds, bool isUtc)
{
    return DateTime(milliseconds * kMicrosPerMillisecond, isUtc);
}

DateTime DateTime::fromLocalParts(int year, int month, int day, int hour, int minute, int second, int microsecond)
{
    return fromParts(false, year, month, day, hour, minute, second, microsecond);
}

DateTime DateTime::fromUtcParts(int year, int month, int day, int hour, int minute, int second, int microsecond)
{
    return fromParts(true, year, month, day, hour, minute, second, microsecond);
}

DateTime DateTime::fromParts(bool utc, std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour,
                             std::int64_t minute, std::int64_t second, std::int64_t microsecond)
{
    // Months count from 0 for the carry: month 14 of 2025 gives 13, so one year more and month 2;
    // month 0 gives -1, so December of the year before.
    const std::int64_t normalYear = year + civil::floorDiv(month - 1, 12);
    const int normalMonth = static_cast<int>(civil::floorMod(month - 1, 12)) + 1;
    // The day is added to the day number of the month's first, so zero, negative and too large
    // days need no case of their own.
    const std::int64_t days = civil::daysFromCivil(normalYear, normalMonth, 1) + (day - 1);
    const std::int64_t wall = (((days * 24 + hour) * 60 + minute) * 60 + second) * kMicrosPerSecond + microsecond;
    if (utc)
        return DateTime(wall, true);
    // The zone lookup takes whole seconds; the fraction, 0 to 999,999 even for negative times, is
    // put back afterwards.
    const std::int64_t wallSeconds = civil::floorDiv(wall, kMicrosPerSecond);
    const std::int64_t fraction = wall - wallSeconds * kMicrosPerSecond;
    return DateTime(LocalZone::utcSecondsForWallTime(wallSeconds) * kMicrosPerSecond + fraction, false);
}

std::optional<DateTime> DateTime::fromQDateTime(const QDateTime &value)
{
    if (!value.isValid())
        return std::nullopt;
    return DateTime(value.toMSecsSinceEpoch() * kMicrosPerMillisecond, value.timeSpec() == Qt::UTC);
}

QDateTime DateTime::toQDateTime() const
{
    return QDateTime::fromMSecsSinceEpoch(millisecondsSinceEpoch(), m_utc ? Qt::UTC : Qt::LocalTime);
}

std::int64_t DateTime::millisecondsSinceEpoch() const
{
    return civil::floorDiv(m_micros, kMicrosPerMillisecond);
}

int DateTime::offsetFromUtcSeconds() const
{
    return m_utc ? 0 : LocalZone::offsetSecondsAt(civil::floorDiv(m_micros, kMicrosPerSecond));
}

DateTimeParts DateTime::parts() const
{
    const std::int64_t wall = wallMicros(m_micros, m_utc);
    const std::int64_t days = civil::floorDiv(wall, kMicrosPerDay);
    // Not negative, as the day was rounded down, so plain / and % suffice below: -1 µs in UTC is
    // day -1 with 86,399,999,999 µs, which reads 1969-12-31 23:59:59.999999.
    const std::int64_t ofDay = wall - days * kMicrosPerDay;
    const civil::Date date = civil::civilFromDays(days);
    const std::int64_t seconds = ofDay / kMicrosPerSecond;
    return DateTimeParts{static_cast<int>(date.year),
                         date.month,
                         date.day,
                         static_cast<int>(seconds / 3600),
                         static_cast<int>(seconds / 60 % 60),
                         static_cast<int>(seconds % 60),
                         static_cast<int>(ofDay % kMicrosPerSecond)};
}

int DateTime::weekday() const
{
    return civil::weekdayFromDays(civil::floorDiv(wallMicros(m_micros, m_utc), kMicrosPerDay));
}

std::int64_t DateTime::calendarDaysTo(const DateTime &other) const
{
    // Subtracts day numbers, not elapsed time: from 23:59 to 00:01 the next day is 1.
    return civil::floorDiv(wallMicros(other.m_micros, other.m_utc), kMicrosPerDay) - civil::floorDiv(wallMicros(m_micros, m_utc), kMicrosPerDay);
}

DateTime DateTime::addDays(int days) const
{
    const DateTimeParts p = parts();
    return fromParts(m_utc, p.year, p.month, std::int64_t(p.day) + days, p.hour, p.minute, p.second, p.microsecond);
}

DateTime DateTime::addMonths(int months) const
{
    const DateTimeParts p = parts();
    const std::int64_t monthIndex = std::int64_t(p.year) * 12 + (p.month - 1) + months;
    const std::int64_t year = civil::floorDiv(monthIndex, 12);
    const int month = static_cast<int>(civil::floorMod(monthIndex, 12)) + 1;
    // Without this limit fromParts() would roll 31 February over into March; 31 January 2025 plus
    // one month gives 28 February.
    const int day = std::min(p.day, civil::daysInMonth(year, month));
    return fromParts(m_utc, year, month, day, p.hour, p.minute, p.second, p.microsecond);
}

DateTime DateTime::addYears(int years) const
{
    // The day limit in addMonths() applies here too: 29 February 2024 plus one year is 28 February
    // 2025.
    return addMonths(years * 12);
}

DateTime DateTime::startOfDay() const
{
    const DateTimeParts p = parts();
    return fromParts(false, p.year, p.month, p.day, 0, 0, 0, 0);
}

DateTime DateTime::endOfDay() const
{
    const DateTimeParts p = parts();
    return fromParts(false, p.year, p.month, p.day, 23, 59, 59, 999'999);
}

DateTime DateTime::startOfWeek() const
{
    const DateTimeParts p = parts();
    // The day may fall below 1 and is carried back by fromParts(): Wednesday 1 January 2025 gives
    // day -1, Monday 30 December 2024.
    return fromParts(false, p.year, p.month, std::int64_t(p.day) - (weekday() - 1), 0, 0, 0, 0);
}

DateTime DateTime::startOfMonth() const
{
    const DateTimeParts p = parts();
    return fromParts(false, p.year, p.month, 1, 0, 0, 0, 0);
}

std::ostream &operator<<(std::ostream &out, const DateTime &value)
{
    return out << value.toText().toStdString();
}

QDebug operator<<(QDebug out, const DateTime &value)
{
    // Puts the caller's stream settings back on return, as nospace() changes them.
    QDebugStateSaver saver(out);
    out.nospace() << "DateTime(" << value.toText() << ')';
    return out;
}

} // namespace foundation
