#pragma once

#include "tovrik/application/services/local_settings_n.h"
#include "tovrik/i18n/app_locale.h"
#include "tovrik/i18n/app_locale_utils.h"
#include "tovrik/i18n/translations.h"

#include "foundation/providers/providers.h"

#include <QLocale>

namespace tovrik {

// The platform's primary locale, read when a provider below computes (tests override it).
inline const foundation::Provider<QLocale> systemLocaleProvider("systemLocaleProvider",
                                                                [](foundation::Ref &) { return QLocale::system(); });

// The language the system asks for: the supported locale with the platform's language code, else en.
AppLocale detectSystemLocale(const QLocale &systemLocale);

// The active language: the saved choice when it names a supported language, else the system's.
inline const foundation::Provider<AppLocale> currentLocaleProvider(
    "currentLocaleProvider",
    [](foundation::Ref &ref) {
        const std::optional<QString> saved =
            ref.watch(localSettingsNProvider.select([](const LocalSettings &s) { return s.locale; }));
        const QLocale system = ref.read(systemLocaleProvider);
        try {
            if (saved)
                if (const auto match = AppLocaleUtils::instance().matchLanguageCode(*saved))
                    return *match;
        } catch (...) {
        }
        return detectSystemLocale(system);
    },
    {.dependencies = {localSettingsNProvider, systemLocaleProvider}});

// The text table of the active language (Czech relies on its table having been loaded before).
inline const foundation::Provider<TranslationsPtr> translationsProvider(
    "translationsProvider", [](foundation::Ref &ref) { return ref.watch(currentLocaleProvider).buildSync(); },
    {.dependencies = {currentLocaleProvider}});

// The active language as a Qt locale made of its language code alone.
inline const foundation::Provider<QLocale> uiLocaleProvider(
    "uiLocaleProvider", [](foundation::Ref &ref) { return QLocale(ref.watch(currentLocaleProvider).languageCode()); },
    {.dependencies = {currentLocaleProvider}});

// The text date formatting gets for a locale: its language code, "_", the code in capitals
// ("cs_CS"); the country plays no part.
QString dateFormatLocale(const QLocale &locale);

} // namespace tovrik
