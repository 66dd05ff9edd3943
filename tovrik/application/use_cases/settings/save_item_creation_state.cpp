/*
 * Puts the given form state into the settings record; the update callback holds its own copy, so
 * the caller's reference needn't outlive the call.
 */
#include "tovrik/application/use_cases/settings/save_item_creation_state.h"

namespace tovrik {

SaveItemCreationState::SaveItemCreationState(LocalSettingsRepositoryPtr repository) : m_repository(std::move(repository)) {}

QFuture<void> SaveItemCreationState::call(const ItemCreationState &value) const
{
    return m_repository->update([value](const LocalSettings &settings) { return settings.copyWith({.itemCreationState = value}); });
}

} // namespace tovrik
