#pragma once

#include "tovrik/infrastructure/local_storage/local_settings_repository.h"

namespace tovrik {

// Stores the theme choice; an unchanged choice writes nothing.
class UpdateThemeMode {
public:
    explicit UpdateThemeMode(LocalSettingsRepositoryPtr repository);

    QFuture<void> call(AppThemeMode mode) const;

private:
    LocalSettingsRepositoryPtr m_repository;
};

} // namespace tovrik
