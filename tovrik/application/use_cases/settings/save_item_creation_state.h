#pragma once

#include "tovrik/infrastructure/local_storage/local_settings_repository.h"

namespace tovrik {

// Stores the unfinished create-items form. Writes the record even when the value is already stored, applying the change to
// the latest record so that a change stored meanwhile by another writer is kept.
class SaveItemCreationState {
public:
    explicit SaveItemCreationState(LocalSettingsRepositoryPtr repository);

    QFuture<void> call(const ItemCreationState &value) const;

private:
    LocalSettingsRepositoryPtr m_repository;
};

} // namespace tovrik
