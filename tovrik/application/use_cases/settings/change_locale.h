#pragma once

#include "tovrik/i18n/translations_loader.h"
#include "tovrik/infrastructure/local_storage/local_settings_repository.h"

#include <functional>

namespace tovrik {

// Changes the display language: makes sure the text table of the chosen language is ready, then
// stores the choice, so that the screens switch only to a table that is loaded.
class ChangeLocale {
public:
    // The language code of the platform's current locale.
    using DeviceLanguage = std::function<QString()>;

    explicit ChangeLocale(LocalSettingsRepositoryPtr repository, DeviceLanguage deviceLanguage = {},
                          TranslationsLoader *loader = nullptr);

    // `languageCode` "en" or "cs", or none to follow the system language. The table built is the
    // locale whose code equals the given one (or the device's, when none is given), else English;
    // the code itself is stored unchanged.
    QFuture<void> call(const std::optional<QString> &languageCode) const;

private:
    LocalSettingsRepositoryPtr m_repository;
    DeviceLanguage m_deviceLanguage;
    TranslationsLoader *m_loader;
};

} // namespace tovrik
