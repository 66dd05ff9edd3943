/*
 * Resolves a language choice to a supported locale, builds its text table and only then stores the
 * choice.
 */
#include "tovrik/application/use_cases/settings/change_locale.h"

#include "tovrik/i18n/app_locale_utils.h"

#include <QLocale>

namespace tovrik {

// An empty function falls back to the system locale and a null loader to the shared one. The
// loader isn't owned, so it must outlive this object.
ChangeLocale::ChangeLocale(LocalSettingsRepositoryPtr repository, DeviceLanguage deviceLanguage,
                           TranslationsLoader *loader)
    : m_repository(std::move(repository)),
      m_deviceLanguage(deviceLanguage ? std::move(deviceLanguage)
                                      : DeviceLanguage([] { return AppLocaleUtils::languageCodeOf(QLocale::system()); })),
      m_loader(loader ? loader : &TranslationsLoader::shared())
{
}

QFuture<void> ChangeLocale::call(const std::optional<QString> &languageCode) const
{
    const QString code = languageCode ? *languageCode : m_deviceLanguage();
    // An unmatched code such as "fr" builds the English table.
    const AppLocale locale = AppLocaleUtils::instance().matchLanguageCode(code).value_or(AppLocale::en);
    LocalSettingsRepositoryPtr repository = m_repository;
    return locale.build(*m_loader)
        .then(QtFuture::Launch::Sync, [repository, languageCode](const TranslationsPtr &) {
            // Stores the optional as given, so "none" keeps following the system. A failed build
            // skips this step.
            return repository->setLocale(languageCode);
        })
        .unwrap();
}

} // namespace tovrik
