#pragma once

#include "tovrik/i18n/app_locale.h"
#include "tovrik/i18n/translations.h"

#include "foundation/providers/provider.h"

#include <QLocale>
#include <QString>

namespace tovrik {

// The platform's primary locale, read when a provider below computes (tests override it).
extern const foundation::Provider<QLocale> systemLocaleProvider;

// The language the system asks for: the supported locale with the platform's language code, else en.
AppLocale detectSystemLocale(const QLocale &systemLocale);

// The active language: the saved choice when it names a supported language, else the system's.
extern const foundation::Provider<AppLocale> currentLocaleProvider;

// The text table of the active language (Czech relies on its table having been loaded before).
extern const foundation::Provider<TranslationsPtr> translationsProvider;

// The active language as a Qt locale made of its language code alone.
extern const foundation::Provider<QLocale> uiLocaleProvider;

// The text date formatting gets for a locale: its language code, "_", the code in capitals
// ("cs_CS"); the country plays no part.
QString dateFormatLocale(const QLocale &locale);

} // namespace tovrik
