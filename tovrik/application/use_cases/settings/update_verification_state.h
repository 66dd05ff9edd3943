#pragma once

#include "tovrik/infrastructure/local_storage/local_settings_repository.h"

namespace tovrik {

// Stores the running verification round. Writes the record even when the value is already stored, applying the change to
// the latest record so that a change stored meanwhile by another writer is kept.
class UpdateVerificationState {
public:
    explicit UpdateVerificationState(LocalSettingsRepositoryPtr repository);

    QFuture<void> call(const VerificationState &value) const;

private:
    LocalSettingsRepositoryPtr m_repository;
};

} // namespace tovrik
