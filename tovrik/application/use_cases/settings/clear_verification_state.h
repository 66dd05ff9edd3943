#pragma once

#include "tovrik/infrastructure/local_storage/local_settings_repository.h"

namespace tovrik {

// Stores an empty verification round (present, not absent). Writes the record even when the value is already stored, applying the change to
// the latest record so that a change stored meanwhile by another writer is kept.
class ClearVerificationState {
public:
    explicit ClearVerificationState(LocalSettingsRepositoryPtr repository);

    QFuture<void> call() const;

private:
    LocalSettingsRepositoryPtr m_repository;
};

} // namespace tovrik
