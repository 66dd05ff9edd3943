/*
 * Matches language codes against the supported locales and falls back in steps from the saved
 * choice to the device language to English.
 */
#include "tovrik/i18n/app_locale_utils.h"

namespace tovrik {

const AppLocaleUtils &AppLocaleUtils::instance()
{
    static const AppLocaleUtils utils;
    return utils;
}

QList<QLocale> AppLocaleUtils::supportedLocales() const
{
    QList<QLocale> result;
    for (const AppLocale locale : locales())
        result.append(QLocale(QLocale::codeToLanguage(locale.languageCode())));
    return result;
}

std::optional<AppLocale> AppLocaleUtils::matchLanguageCode(const QString &code) const
{
    for (const AppLocale locale : locales()) {
        // The comparison is exact, so "cs_CZ" matches nothing; languageCodeOf() gives the bare
        // code needed here.
        if (locale.languageCode() == code)
            return locale;
    }
    return std::nullopt;
}

AppLocale AppLocaleUtils::resolveLocale(const QString &savedLanguageCode, const QString &deviceLanguageCode) const
{
    // Saved "de" with device "cs" gives cs; saved "de" with device "fr" gives en.
    if (const auto saved = matchLanguageCode(savedLanguageCode))
        return *saved;
    return matchLanguageCode(deviceLanguageCode).value_or(AppLocale::en);
}

QString AppLocaleUtils::languageCodeOf(const QLocale &deviceLocale)
{
    return QLocale::languageToCode(deviceLocale.language());
}

} // namespace tovrik
