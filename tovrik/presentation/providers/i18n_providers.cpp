/*
 * Derives the app language and the date format name from a platform locale's language code; en is
 * the language when no supported one matches or matching throws.
 */
#include "tovrik/presentation/providers/i18n_providers.h"

#include "tovrik/i18n/app_locale_utils.h"

namespace tovrik {

AppLocale detectSystemLocale(const QLocale &systemLocale)
{
    try {
        return AppLocaleUtils::instance().matchLanguageCode(AppLocaleUtils::languageCodeOf(systemLocale)).value_or(AppLocale::en);
    } catch (...) {
        return AppLocale::en;
    }
}

QString dateFormatLocale(const QLocale &locale)
{
    const QString code = AppLocaleUtils::languageCodeOf(locale);
    return code + u'_' + code.toUpper();
}

} // namespace tovrik
