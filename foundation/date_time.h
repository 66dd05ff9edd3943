#pragma once

#include "foundation/either.h"

#include <QDateTime>
#include <QDebug>
#include <QHashFunctions>
#include <QMetaType>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>

namespace foundation {

// Calendar fields of a date-time as its own zone shows them.
struct DateTimeParts {
    int year = 1970;
    int month = 1;       // 1..12
    int day = 1;         // 1..31
    int hour = 0;        // 0..23
    int minute = 0;      // 0..59
    int second = 0;      // 0..59
    int microsecond = 0; // 0..999999, the fraction of the second

    friend bool operator==(const DateTimeParts &, const DateTimeParts &) = default;
};

// An instant with microsecond precision, marked as a local or a UTC date-time.
//
// Equality compares the instant and the mark, so a local value and a UTC value of the same instant
// are unequal; the ordering operators and isBefore/isAfter/isAtSameMomentAs compare instants only.
// Local values are shown in the process's time zone (see LocalZone). Supported range: years
// -271821 to 275760 (±8.64e18 µs around 1970); parsing refuses texts beyond it.
class DateTime {
public:
    static constexpr std::int64_t kMicrosPerMillisecond = 1'000;
    static constexpr std::int64_t kMicrosPerSecond = 1'000'000;
    static constexpr std::int64_t kMicrosPerMinute = 60 * kMicrosPerSecond;
    static constexpr std::int64_t kMicrosPerHour = 60 * kMicrosPerMinute;
    static constexpr std::int64_t kMicrosPerDay = 24 * kMicrosPerHour;
    // The supported range: instants at most this far from the epoch either way.
    static constexpr std::int64_t kMaxMicrosecondsSinceEpoch = 100'000'000 * kMicrosPerDay;
    static constexpr bool isInRange(std::int64_t microseconds)
    {
        return microseconds >= -kMaxMicrosecondsSinceEpoch && microseconds <= kMaxMicrosecondsSinceEpoch;
    }

    // 1970-01-01T00:00:00Z.
    DateTime() = default;

    // Values outside the supported range (isInRange) must not be made: readers of outside data
    // refuse them first, as formatting or zone arithmetic near the 64-bit limits overflows.
    static DateTime fromMicrosecondsSinceEpoch(std::int64_t microseconds, bool isUtc = false);
    static DateTime fromMillisecondsSinceEpoch(std::int64_t milliseconds, bool isUtc = false);

    // A date-time from calendar fields. Fields beyond their range roll over as on a calendar:
    // month 13 is January of the next year, month 0 December of the year before, day 0 the last
    // day of the month before, hour 24 the next day's 00 and so on. For local fields, a wall time
    // that daylight-saving skips or shows twice resolves as LocalZone::utcSecondsForWallTime says.
    static DateTime fromLocalParts(int year, int month = 1, int day = 1, int hour = 0, int minute = 0,
                                   int second = 0, int microsecond = 0);
    static DateTime fromUtcParts(int year, int month = 1, int day = 1, int hour = 0, int minute = 0,
                                 int second = 0, int microsecond = 0);

    // A QDateTime in UTC becomes a UTC value, any other valid one a local value of the same instant;
    // an invalid one gives nothing.
    static std::optional<DateTime> fromQDateTime(const QDateTime &value);
    // Millisecond precision: the microseconds within the millisecond are dropped (rounded down).
    QDateTime toQDateTime() const;

    std::int64_t microsecondsSinceEpoch() const { return m_micros; }
    // Rounded down, so 0.5 ms before the epoch is -1.
    std::int64_t millisecondsSinceEpoch() const;
    bool isUtc() const { return m_utc; }

    DateTime toUtc() const { return DateTime(m_micros, true); }
    DateTime toLocal() const { return DateTime(m_micros, false); }

    // Offset of the value's own zone from UTC at this instant, in seconds (0 for a UTC value).
    int offsetFromUtcSeconds() const;

    DateTimeParts parts() const;
    int year() const { return parts().year; }
    int month() const { return parts().month; }
    int day() const { return parts().day; }
    int hour() const { return parts().hour; }
    int minute() const { return parts().minute; }
    int second() const { return parts().second; }
    // 1 for Monday to 7 for Sunday, in the value's own zone.
    int weekday() const;

    // Elapsed-time arithmetic: the instant moves, the mark stays. A day of elapsed time is
    // kMicrosPerDay even when daylight-saving time changes within it.
    DateTime addMicroseconds(std::int64_t microseconds) const { return DateTime(m_micros + microseconds, m_utc); }
    DateTime addMilliseconds(std::int64_t milliseconds) const { return addMicroseconds(milliseconds * kMicrosPerMillisecond); }
    DateTime addSeconds(std::int64_t seconds) const { return addMicroseconds(seconds * kMicrosPerSecond); }
    // Microseconds from this value to `other` (negative when `other` is earlier).
    std::int64_t microsecondsTo(const DateTime &other) const { return other.m_micros - m_micros; }

    // Whole days from this value's calendar date to `other`'s, each date read in the value's own
    // zone; negative when `other`'s date is earlier. A date step counts one day also across a
    // night that daylight-saving time makes 23 or 25 hours long.
    std::int64_t calendarDaysTo(const DateTime &other) const;

    // Calendar arithmetic in the value's own zone: the wall-clock time stays, the mark stays.
    // Adding one day to a local 00:00 gives the next day's 00:00 even across a daylight-saving
    // change. Months and years keep the day, or the month's last day when it has fewer days
    // (31 January plus one month is 28 or 29 February).
    DateTime addDays(int days) const;
    DateTime addMonths(int months) const;
    DateTime addYears(int years) const;

    // Day boundaries of the calendar date this value shows in its own zone, always as local
    // date-times (the application's days are local days).
    DateTime startOfDay() const; // 00:00:00.000000
    DateTime endOfDay() const;   // 23:59:59.999999
    DateTime startOfWeek() const;  // Monday 00:00 of the week holding the date
    DateTime startOfMonth() const; // the 1st 00:00 of the date's month

    bool isBefore(const DateTime &other) const { return m_micros < other.m_micros; }
    bool isAfter(const DateTime &other) const { return m_micros > other.m_micros; }
    bool isAtSameMomentAs(const DateTime &other) const { return m_micros == other.m_micros; }

    friend bool operator==(const DateTime &, const DateTime &) = default;
    friend bool operator<(const DateTime &a, const DateTime &b) { return a.m_micros < b.m_micros; }
    friend bool operator>(const DateTime &a, const DateTime &b) { return a.m_micros > b.m_micros; }
    friend bool operator<=(const DateTime &a, const DateTime &b) { return a.m_micros <= b.m_micros; }
    friend bool operator>=(const DateTime &a, const DateTime &b) { return a.m_micros >= b.m_micros; }

    // --- Text forms (date_time_text.cpp) ---

    // ISO 8601 as records write it: "2024-01-02T03:04:05.123Z" — three digits of milliseconds,
    // three more of microseconds only when not zero ("…05.123456Z"), "Z" for UTC and no zone
    // mark for a local value (shown as its own wall clock). Years outside 0..9999 take a sign and
    // six digits ("+012345-…", "-000001-…" for year -1).
    QString toIsoString() const;
    // The form log lines use: as toIsoString but with a blank for "T" and a four-digit year.
    QString toText() const;
    // The database form: a UTC value as toIsoString ("…Z"); a local value as toIsoString, a blank
    // and its offset ("2026-06-01T10:00:00.000 +02:00", "+00:00" for a zero offset). An offset
    // with a seconds part (historic mean times) cannot be written and gives
    // "Cannot be mapped to SQL: Invalid UTC offset " and the offset as "H:MM:SS.ffffff".
    Either<QString, QString> toStoredText() const;

    // Reads ISO 8601: "YYYY-MM-DD" or "YYYYMMDD" (a sign and up to six year digits allowed),
    // optionally "T", "t" or a blank and "HH", "HH:MM", "HH:MM:SS" with a fraction after "." or ","
    // (digits past the sixth dropped), the colons optional, then optionally a blank and "Z"/"z" or
    // an offset "+HH", "+HH:MM", "+HHMM". With a zone the result is the UTC value of that instant;
    // without one it is the local value showing that wall-clock time. Failure: a message naming
    // the text.
    static Either<QString, DateTime> parseIso(QStringView text);
    // Reads the database form: a text with an offset gives that instant as a local value; a text
    // with "Z" or without any zone gives the UTC value showing that wall-clock time.
    static Either<QString, DateTime> parseStoredText(QStringView text);

private:
    DateTime(std::int64_t micros, bool utc) : m_micros(micros), m_utc(utc) {}
    static DateTime fromParts(bool utc, std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour,
                              std::int64_t minute, std::int64_t second, std::int64_t microsecond);

    std::int64_t m_micros = 0;
    bool m_utc = true;
};

inline size_t qHash(const DateTime &value, size_t seed = 0)
{
    return qHashMulti(seed, value.microsecondsSinceEpoch(), value.isUtc());
}

// toText(), for log output and test failure messages.
std::ostream &operator<<(std::ostream &out, const DateTime &value);
QDebug operator<<(QDebug out, const DateTime &value);

} // namespace foundation

template <>
struct std::hash<foundation::DateTime> {
    size_t operator()(const foundation::DateTime &value) const noexcept { return qHash(value); }
};

Q_DECLARE_METATYPE(foundation::DateTime)
