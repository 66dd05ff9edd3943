/*
 * Replaces the stored scan tally with a default-constructed one, inside an update of the settings
 * record that changes just this field.
 */
#include "tovrik/application/use_cases/settings/clear_scanned_items_state.h"

namespace tovrik {

ClearScannedItemsState::ClearScannedItemsState(LocalSettingsRepositoryPtr repository) : m_repository(std::move(repository)) {}

QFuture<void> ClearScannedItemsState::call() const
{
    return m_repository->update([](const LocalSettings &settings) { return settings.copyWith({.scannedItemsState = ScannedItemsState{}}); });
}

} // namespace tovrik
