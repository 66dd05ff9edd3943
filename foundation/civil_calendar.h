/*
 * Converts between calendar dates and a plain day count, with the rounding division that keeps
 * both right before 1970. Both conversions work in 400-year eras of 146,097 days and in years that
 * begin in March, so that a leap day comes last in its year.
 */
#pragma once

#include <cstdint>

// Proleptic Gregorian calendar arithmetic on day numbers (days since 1970-01-01), valid for
// negative days and years as well. Pure integer arithmetic, no time zone involved.
namespace foundation::civil {

inline constexpr std::int64_t kMicrosPerSecond = 1'000'000;
inline constexpr std::int64_t kSecondsPerDay = 86'400;
inline constexpr std::int64_t kMicrosPerDay = kSecondsPerDay * kMicrosPerSecond;

// Rounds towards minus infinity where C++ division truncates: floorDiv(-1, 7) is -1, not 0, and
// floorMod(-1, 7) is 6. b must not be zero.
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

constexpr std::int64_t floorMod(std::int64_t a, std::int64_t b) { return a - floorDiv(a, b) * b; }

struct Date {
    std::int64_t year;
    int month; // 1..12
    int day;   // 1..31
};

constexpr bool isLeapYear(std::int64_t year)
{
    return floorMod(year, 4) == 0 && (floorMod(year, 100) != 0 || floorMod(year, 400) == 0);
}

constexpr int daysInMonth(std::int64_t year, int month)
{
    // month must lie within 1..12, since month - 1 is the table index.
    constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
}

// Day number of a valid calendar date.
constexpr std::int64_t daysFromCivil(std::int64_t year, int month, int day)
{
    // January and February count to the year before: 1970-01-01 becomes year 1969, so era 4, year
    // 369 and day 306 in it, and 584,388 + 135,080 - 719,468 gives 0.
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = floorDiv(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146'097 + dayOfEra - 719'468;
}

constexpr Date civilFromDays(std::int64_t days)
{
    days += 719'468;
    const std::int64_t era = floorDiv(days, 146'097);
    const std::int64_t dayOfEra = days - era * 146'097;
    // Leap days are taken out before dividing by 365: day 135,080 of an era gives 134,991 / 365 =
    // 369.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // mp counts months from March as 0, so 10 and 11 are January and February of the next year.
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// 1 for Monday to 7 for Sunday.
constexpr int weekdayFromDays(std::int64_t days) { return static_cast<int>(floorMod(days + 3, 7)) + 1; }

} // namespace foundation::civil
