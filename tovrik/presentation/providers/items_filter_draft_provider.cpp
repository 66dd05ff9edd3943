/*
 * Applies the edits made to the filter draft. Each edit reads the current filter, has copyWith
 * make a copy with the named fields replaced, and sets that copy as the new state. As every edit
 * starts from state(), edits to different fields add up in whatever order they come, and the last
 * edit of a field wins.
 */
#include "tovrik/presentation/providers/items_filter_draft_provider.h"

namespace tovrik {

namespace {

// A preset given as none is stored as `none`.
template <typename Preset>
Preset orNone(std::optional<Preset> preset)
{
    // A range passed without a preset therefore overwrites the preset of an earlier choice instead
    // of leaving it beside bounds it no longer describes.
    return preset.value_or(Preset::none);
}

} // namespace

void ItemsFilterDraftNotifier::updateSortBy(ItemSortField sortBy) { setState(state().copyWith({.sortBy = sortBy})); }

void ItemsFilterDraftNotifier::updateSortDirection(bool descending) { setState(state().copyWith({.descending = descending})); }

// Passing no ids also replaces the field, so it drops the earlier choice; an empty list is handed
// on as an empty list.
void ItemsFilterDraftNotifier::updateLocationIds(const std::optional<QStringList> &ids) { setState(state().copyWith({.locationIds = ids})); }

void ItemsFilterDraftNotifier::updateTypeIds(const std::optional<QStringList> &ids) { setState(state().copyWith({.typeIds = ids})); }

void ItemsFilterDraftNotifier::updateTagIds(const std::optional<QStringList> &ids) { setState(state().copyWith({.tagIds = ids})); }

void ItemsFilterDraftNotifier::updateUserIds(const std::optional<QStringList> &ids) { setState(state().copyWith({.userIds = ids})); }

void ItemsFilterDraftNotifier::updateCountRange(std::optional<int> minCount, std::optional<int> maxCount,
                                                std::optional<CountFilterPreset> preset)
{
    // Bounds and preset change in one state. If the draft holds 1 to 3 and the call passes a
    // minimum of 5 with no maximum and no preset, the result is 5, no maximum and `none`.
    setState(state().copyWith({.minCount = minCount, .maxCount = maxCount, .countPreset = orNone(preset)}));
}

void ItemsFilterDraftNotifier::updateDateRange(const std::optional<DateTime> &after, const std::optional<DateTime> &before,
                                               std::optional<ExpirationFilterPreset> preset)
{
    // Designated initialisers follow the declaration order of the fields, so before is named ahead
    // of after although the parameters come the other way round. Both have the same type, so a
    // mix-up would still compile. The four date ranges below follow the same pattern.
    setState(state().copyWith({.expiringBefore = before, .expiringAfter = after, .expirationPreset = orNone(preset)}));
}

void ItemsFilterDraftNotifier::updateLastCheckinDateRange(const std::optional<DateTime> &after, const std::optional<DateTime> &before,
                                                          std::optional<VerificationFilterPreset> preset)
{
    setState(state().copyWith({.lastCheckinBefore = before, .lastCheckinAfter = after, .verificationPreset = orNone(preset)}));
}

void ItemsFilterDraftNotifier::updateLastModifiedDateRange(const std::optional<DateTime> &after, const std::optional<DateTime> &before,
                                                           std::optional<LastModifiedFilterPreset> preset)
{
    setState(state().copyWith({.modifiedBefore = before, .modifiedAfter = after, .lastModifiedPreset = orNone(preset)}));
}

void ItemsFilterDraftNotifier::updateCreatedDateRange(const std::optional<DateTime> &after, const std::optional<DateTime> &before,
                                                      std::optional<CreatedFilterPreset> preset)
{
    setState(state().copyWith({.createdBefore = before, .createdAfter = after, .createdPreset = orNone(preset)}));
}

void ItemsFilterDraftNotifier::updateLastPrintedDateRange(const std::optional<DateTime> &after, const std::optional<DateTime> &before,
                                                          std::optional<LastPrintedFilterPreset> preset)
{
    setState(state().copyWith({.lastPrintedBefore = before, .lastPrintedAfter = after, .lastPrintedPreset = orNone(preset)}));
}

} // namespace tovrik
