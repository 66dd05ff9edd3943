/*
 * Passes the chosen theme mode to the repository's setter and returns the setter's future
 * unchanged.
 */
#include "tovrik/application/use_cases/settings/update_theme_mode.h"

namespace tovrik {

UpdateThemeMode::UpdateThemeMode(LocalSettingsRepositoryPtr repository) : m_repository(std::move(repository)) {}

QFuture<void> UpdateThemeMode::call(AppThemeMode mode) const
{
    return m_repository->setThemeMode(mode);
}

} // namespace tovrik
