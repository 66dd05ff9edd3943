/*
 * Turns the presets of an items filter into concrete date and count bounds, and copies a filter
 * with some fields replaced. Each bound method switches on one preset: some presets give a bound
 * counted from the clock's today or a constant, custom gives the stored field, and the others give
 * no bound. Lower and upper bounds come from separate methods, so a caller combines both to get
 * one range, and both calls should see the same day. The filter itself is not modified.
 */
#include "tovrik/domain/filters/items_filter.h"

namespace tovrik {

namespace {

using foundation::Clock;
using foundation::DateTime;
using Bound = std::optional<DateTime>;

// Moves by elapsed time, not by calendar days, so the result can miss local midnight when the
// clocks change in between: 7 days ahead across a one-hour spring change is 01:00, not 00:00. A
// negative count goes back.
DateTime daysFromToday(const Clock &clock, int days)
{
    return clock.today().addMicroseconds(days * DateTime::kMicrosPerDay);
}

// The last instant of yesterday's calendar date. Widened to the end of its day by the items query
// it stays yesterday, so a "yesterday" preset never selects today.
DateTime endOfYesterday(const Clock &clock)
{
    return clock.today().addDays(-1).endOfDay();
}

// Bounds shared by the last-change and the creation presets (both enumerations have the same
// values in the same order).
template <typename Preset>
Bound recentAfter(Preset preset, const Bound &stored, const Clock &clock)
{
    // Weeks, months and years are rolling spans, not calendar ones: on the 20th, thisWeek starts
    // at the 13th, whatever the weekday. Without a default label, a compiler that checks enum
    // switches can point out a preset missing here.
    switch (preset) {
    case Preset::none: return std::nullopt;
    case Preset::today: return clock.today();
    case Preset::yesterday: return daysFromToday(clock, -1);
    case Preset::thisWeek: return daysFromToday(clock, -7);
    case Preset::thisMonth: return daysFromToday(clock, -30);
    case Preset::last3Months: return daysFromToday(clock, -90);
    case Preset::lastYear: return daysFromToday(clock, -365);
    case Preset::custom: return stored;
    }
    return std::nullopt;
}

// Only yesterday needs an upper bound of its own, to keep today out. The other fixed presets run
// from their lower bound onwards with no end, so they fall to the default with none.
template <typename Preset>
Bound recentBefore(Preset preset, const Bound &stored, const Clock &clock)
{
    switch (preset) {
    case Preset::yesterday: return endOfYesterday(clock);
    case Preset::custom: return stored;
    default: return std::nullopt;
    }
}

} // namespace

Bound ItemsFilter::effectiveExpiringAfter(const Clock &clock) const
{
    // Expiry looks ahead, so the week and month presets start at today and leave out items that
    // have already expired. The expired preset has no lower bound: it reaches back without limit.
    switch (expirationPreset) {
    case ExpirationFilterPreset::thisWeek:
    case ExpirationFilterPreset::thisMonth: return clock.today();
    case ExpirationFilterPreset::custom: return expiringAfter;
    default: return std::nullopt;
    }
}

Bound ItemsFilter::effectiveExpiringBefore(const Clock &clock) const
{
    switch (expirationPreset) {
    // The items query extends an upper bound to the end of its day, so an item that expires later
    // today already counts as expired. It also matches thisWeek, whose range begins today.
    case ExpirationFilterPreset::expired: return clock.today();
    case ExpirationFilterPreset::thisWeek: return daysFromToday(clock, 7);
    case ExpirationFilterPreset::thisMonth: return daysFromToday(clock, 30);
    case ExpirationFilterPreset::custom: return expiringBefore;
    default: return std::nullopt;
    }
}

Bound ItemsFilter::effectiveLastCheckinAfter(const Clock &clock) const
{
    // The notVerified presets set no lower bound, as they ask for old check-ins. The unverified
    // preset gives no bound here or in effectiveLastCheckinBefore, so the bounds alone can't tell
    // it from none; that takes the preset itself.
    switch (verificationPreset) {
    case VerificationFilterPreset::verifiedToday: return clock.today();
    case VerificationFilterPreset::verifiedThisWeek: return daysFromToday(clock, -7);
    case VerificationFilterPreset::verifiedThisMonth: return daysFromToday(clock, -30);
    case VerificationFilterPreset::verifiedLast3Months: return daysFromToday(clock, -90);
    case VerificationFilterPreset::verifiedLast6Months: return daysFromToday(clock, -180);
    case VerificationFilterPreset::verifiedLastYear: return daysFromToday(clock, -365);
    case VerificationFilterPreset::custom: return lastCheckinAfter;
    default: return std::nullopt;
    }
}

Bound ItemsFilter::effectiveLastCheckinBefore(const Clock &clock) const
{
    // The mirror of the lower bound: notVerifiedLast3Months ends where verifiedLast3Months begins,
    // 90 days back. Because the query widens the upper bound to the end of that day, a check-in
    // later on that day can match both presets.
    switch (verificationPreset) {
    case VerificationFilterPreset::notVerifiedLast3Months: return daysFromToday(clock, -90);
    case VerificationFilterPreset::notVerifiedLast6Months: return daysFromToday(clock, -180);
    case VerificationFilterPreset::notVerifiedLastYear: return daysFromToday(clock, -365);
    case VerificationFilterPreset::custom: return lastCheckinBefore;
    default: return std::nullopt;
    }
}

Bound ItemsFilter::effectiveModifiedAfter(const Clock &clock) const
{
    return recentAfter(lastModifiedPreset, modifiedAfter, clock);
}

Bound ItemsFilter::effectiveModifiedBefore(const Clock &clock) const
{
    return recentBefore(lastModifiedPreset, modifiedBefore, clock);
}

Bound ItemsFilter::effectiveCreatedAfter(const Clock &clock) const
{
    return recentAfter(createdPreset, createdAfter, clock);
}

Bound ItemsFilter::effectiveCreatedBefore(const Clock &clock) const
{
    return recentBefore(createdPreset, createdBefore, clock);
}

Bound ItemsFilter::effectiveLastPrintedAfter(const Clock &clock) const
{
    // As with check-ins, neverPrinted yields no bound from this method or the next and can't be
    // recognised from the bounds.
    switch (lastPrintedPreset) {
    case LastPrintedFilterPreset::printedToday: return clock.today();
    case LastPrintedFilterPreset::printedThisWeek: return daysFromToday(clock, -7);
    case LastPrintedFilterPreset::printedThisMonth: return daysFromToday(clock, -30);
    case LastPrintedFilterPreset::printedLast3Months: return daysFromToday(clock, -90);
    case LastPrintedFilterPreset::custom: return lastPrintedAfter;
    default: return std::nullopt;
    }
}

Bound ItemsFilter::effectiveLastPrintedBefore(const Clock &clock) const
{
    switch (lastPrintedPreset) {
    case LastPrintedFilterPreset::notPrintedThisWeek: return daysFromToday(clock, -7);
    case LastPrintedFilterPreset::notPrintedThisMonth: return daysFromToday(clock, -30);
    case LastPrintedFilterPreset::notPrintedLast3Months: return daysFromToday(clock, -90);
    case LastPrintedFilterPreset::custom: return lastPrintedBefore;
    default: return std::nullopt;
    }
}

std::optional<int> ItemsFilter::effectiveMinCount() const
{
    // The zero preset sets both ends to 0, which selects exactly 0. The low-stock and below
    // presets leave the minimum open, so they include items with a count of 0.
    switch (countPreset) {
    case CountFilterPreset::zero: return 0;
    case CountFilterPreset::custom: return minCount;
    default: return std::nullopt;
    }
}

std::optional<int> ItemsFilter::effectiveMaxCount() const
{
    switch (countPreset) {
    case CountFilterPreset::zero: return 0;
    case CountFilterPreset::lowStock: return 2;
    case CountFilterPreset::belowFive: return 5;
    case CountFilterPreset::belowTen: return 10;
    case CountFilterPreset::custom: return maxCount;
    default: return std::nullopt;
    }
}

// Each field is taken from the changes when given there, else from this filter. The fields are
// independent: choosing another preset keeps the stored custom bounds, which apply again once the
// preset returns to custom.
ItemsFilter ItemsFilter::copyWith(const Changes &c) const
{
    // Designated initialisers must follow the declaration order of the struct. A field left out
    // here would still compile but fall back to its default in every copy, so a new filter field
    // needs an entry in both Changes and this list.
    return ItemsFilter{
        .ids = c.ids.orKeep(ids),
        .searchQuery = c.searchQuery.orKeep(searchQuery),
        .locationIds = c.locationIds.orKeep(locationIds),
        .typeIds = c.typeIds.orKeep(typeIds),
        .tagIds = c.tagIds.orKeep(tagIds),
        .userIds = c.userIds.orKeep(userIds),
        .expiringBefore = c.expiringBefore.orKeep(expiringBefore),
        .expiringAfter = c.expiringAfter.orKeep(expiringAfter),
        .lastCheckinBefore = c.lastCheckinBefore.orKeep(lastCheckinBefore),
        .lastCheckinAfter = c.lastCheckinAfter.orKeep(lastCheckinAfter),
        .itemIds = c.itemIds.orKeep(itemIds),
        .instancesTypes = c.instancesTypes.orKeep(instancesTypes),
        .minCount = c.minCount.orKeep(minCount),
        .maxCount = c.maxCount.orKeep(maxCount),
        .sortBy = c.sortBy.orKeep(sortBy),
        .descending = c.descending.orKeep(descending),
        .includeDescendants = c.includeDescendants.orKeep(includeDescendants),
        .expirationPreset = c.expirationPreset.orKeep(expirationPreset),
        .verificationPreset = c.verificationPreset.orKeep(verificationPreset),
        .modifiedBefore = c.modifiedBefore.orKeep(modifiedBefore),
        .modifiedAfter = c.modifiedAfter.orKeep(modifiedAfter),
        .lastModifiedPreset = c.lastModifiedPreset.orKeep(lastModifiedPreset),
        .countPreset = c.countPreset.orKeep(countPreset),
        .createdBefore = c.createdBefore.orKeep(createdBefore),
        .createdAfter = c.createdAfter.orKeep(createdAfter),
        .createdPreset = c.createdPreset.orKeep(createdPreset),
        .lastPrintedBefore = c.lastPrintedBefore.orKeep(lastPrintedBefore),
        .lastPrintedAfter = c.lastPrintedAfter.orKeep(lastPrintedAfter),
        .lastPrintedPreset = c.lastPrintedPreset.orKeep(lastPrintedPreset),
        .showAll = c.showAll.orKeep(showAll),    };
}

} // namespace tovrik
