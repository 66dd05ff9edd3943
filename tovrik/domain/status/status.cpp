/*
 * Sorts an item's check-in, expiration and creation dates into levels and buckets. The check-in
 * and expiration paths read the given clock and compare calendar days, so the hour of the stored
 * date has no effect there. The age path takes `now` from its caller and measures elapsed time
 * instead. No state is kept between calls.
 */
#include "tovrik/domain/status/checkin_status.h"
#include "tovrik/domain/status/expiration_status.h"

namespace tovrik {

namespace {

using foundation::DateTime;

// Elapsed time from `from` to `to` in whole days, truncated toward zero.
int wholeDays(const DateTime &from, const DateTime &to)
{
    // Part of a day is dropped: 47 hours give 1, and minus 23 hours give 0.
    return static_cast<int>(from.microsecondsTo(to) / DateTime::kMicrosPerDay);
}

// Whole days from the date of `from` to the date of `to`: the difference of the two local
// calendar dates, so a night with a clock change counts one day like any other.
int calendarDays(const DateTime &from, const DateTime &to)
{
    return static_cast<int>(from.calendarDaysTo(to));
}

} // namespace

CheckinStatus CheckinStatus::fromDate(const DateTime &lastCheckin, const foundation::Clock &clock)
{
    // One reading of the clock serves both the months and the days, so the two cannot fall on
    // different sides of midnight.
    const DateTime now = clock.now();
    const DateTime today = now.startOfDay();
    const DateTime checkinDay = lastCheckin.startOfDay();
    const foundation::DateTimeParts nowParts = now.parts();
    const foundation::DateTimeParts dayParts = checkinDay.parts();

    int months = (nowParts.year - dayParts.year) * 12 + (nowParts.month - dayParts.month);
    // A month counts only once its day of the month is reached. From 31 January to 28 February the
    // difference of 1 drops to 0; on 1 March it is 2 less 1.
    if (nowParts.day < dayParts.day)
        --months;

    CheckinLevel level = CheckinLevel::recent;
    // The limits are tested from the highest down, so a check-in dated in the future, with
    // negative months, falls through to recent.
    if (months >= 12)
        level = CheckinLevel::critical;
    else if (months >= 6)
        level = CheckinLevel::overdue;
    else if (months >= 3)
        level = CheckinLevel::soon;
    return CheckinStatus{.level = level, .monthsSince = months, .daysSince = calendarDays(checkinDay, today)};
}

std::optional<CheckinStatus> ItemCheckinStatus::checkinStatus(const Item &item, const foundation::Clock &clock)
{
    if (!item.lastCheckinDatetime)
        return std::nullopt;
    return CheckinStatus::fromDate(*item.lastCheckinDatetime, clock);
}

ExpirationStatus ExpirationStatus::fromDate(const DateTime &expiration, const foundation::Clock &clock)
{
    // Both ends are starts of days: an item expiring at 23:00 today has 0 days left all day.
    const int daysLeft = calendarDays(clock.today(), expiration.startOfDay());
    ExpirationLevel level = ExpirationLevel::safe;
    if (daysLeft < 0)
        level = ExpirationLevel::expired;
    else if (daysLeft == 0)
        level = ExpirationLevel::today;
    else if (daysLeft <= 7)
        level = ExpirationLevel::soon;
    return ExpirationStatus{.level = level, .daysLeft = daysLeft};
}

std::optional<ExpirationStatus> ItemExpirationStatus::expirationStatus(const Item &item, const foundation::Clock &clock)
{
    if (!item.expirationDate)
        return std::nullopt;
    return ExpirationStatus::fromDate(*item.expirationDate, clock);
}

ItemAgeBucket ItemAgeBucketExtension::fromCreatedAt(const DateTime &createdAt, const DateTime &now)
{
    // The limits below are inclusive and apply to truncated days, so an item 7 days and 23 hours
    // old is still in oneWeek.
    const int days = wholeDays(createdAt, now);
    if (days <= 1)
        return ItemAgeBucket::oneDay;
    if (days <= 7)
        return ItemAgeBucket::oneWeek;
    if (days <= 30)
        return ItemAgeBucket::oneMonth;
    if (days <= 90)
        return ItemAgeBucket::threeMonths;
    if (days <= 180)
        return ItemAgeBucket::sixMonths;
    if (days <= 365)
        return ItemAgeBucket::oneYear;
    if (days <= 730)
        return ItemAgeBucket::twoYears;
    return ItemAgeBucket::moreThanTwo;
}

} // namespace tovrik
