/*
 * Writes the given scan tally into the settings record, capturing it by value so that the update
 * doesn't rely on the caller's reference.
 */
#include "tovrik/application/use_cases/settings/update_scanned_items_state.h"

namespace tovrik {

UpdateScannedItemsState::UpdateScannedItemsState(LocalSettingsRepositoryPtr repository) : m_repository(std::move(repository)) {}

QFuture<void> UpdateScannedItemsState::call(const ScannedItemsState &value) const
{
    return m_repository->update([value](const LocalSettings &settings) { return settings.copyWith({.scannedItemsState = value}); });
}

} // namespace tovrik
