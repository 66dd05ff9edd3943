/*
 * Counts the active filters by collecting one yes-or-no answer per filter and counting the true
 * ones.
 */
#include "tovrik/presentation/extensions/items_filter_active_count.h"

namespace tovrik {

namespace {

// An unset list and an empty one are alike: neither counts as active.
template <typename List>
bool hasEntries(const std::optional<List> &list)
{
    return list && !list->isEmpty();
}

} // namespace

int activeCount(const ItemsFilter &filter)
{
    // The three view settings share one entry: sorting by name, ascending, with showAll set adds
    // 1, not 3.
    const bool otherView = filter.sortBy != ItemSortField::updatedAt || !filter.descending || filter.showAll;
    // A list counts once however long it is, so three locations and two tags give 2 in the default
    // view.
    const bool active[] = {
        hasEntries(filter.locationIds),
        hasEntries(filter.typeIds),
        hasEntries(filter.tagIds),
        hasEntries(filter.userIds),
        filter.expirationPreset != ExpirationFilterPreset::none,
        filter.verificationPreset != VerificationFilterPreset::none,
        filter.lastModifiedPreset != LastModifiedFilterPreset::none,
        filter.createdPreset != CreatedFilterPreset::none,
        filter.lastPrintedPreset != LastPrintedFilterPreset::none,
        filter.countPreset != CountFilterPreset::none,
        hasEntries(filter.instancesTypes),
        otherView,
    };
    return static_cast<int>(std::count(std::begin(active), std::end(active), true));
}

} // namespace tovrik
