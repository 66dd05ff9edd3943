#pragma once

#include "tovrik/infrastructure/local_storage/local_settings_repository.h"

namespace tovrik {

// Stores the items filter of the item list. Writes the record even when the value is already stored, applying the change to
// the latest record so that a change stored meanwhile by another writer is kept.
class UpdateItemsFilter {
public:
    explicit UpdateItemsFilter(LocalSettingsRepositoryPtr repository);

    QFuture<void> call(const ItemsFilter &value) const;

private:
    LocalSettingsRepositoryPtr m_repository;
};

} // namespace tovrik
