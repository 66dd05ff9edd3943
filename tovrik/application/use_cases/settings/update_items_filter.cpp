/*
 * Replaces the items filter in the settings record; the callback captures the filter by value, so
 * it doesn't depend on the caller's object.
 */
#include "tovrik/application/use_cases/settings/update_items_filter.h"

namespace tovrik {

UpdateItemsFilter::UpdateItemsFilter(LocalSettingsRepositoryPtr repository) : m_repository(std::move(repository)) {}

QFuture<void> UpdateItemsFilter::call(const ItemsFilter &value) const
{
    return m_repository->update([value](const LocalSettings &settings) { return settings.copyWith({.itemsFilter = value}); });
}

} // namespace tovrik
