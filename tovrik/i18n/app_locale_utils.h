#pragma once

#include "tovrik/i18n/app_locale.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

namespace tovrik {

// The supported locales and the one rule that turns a language code into a locale.
class AppLocaleUtils {
public:
    static const AppLocaleUtils &instance();

    // en, cs.
    const QList<AppLocale> &locales() const { return AppLocale::values(); }

    // The user-interface locales, one per AppLocale in order, made from the language code alone.
    QList<QLocale> supportedLocales() const;

    // The first locale whose language code equals `code` exactly, if any.
    std::optional<AppLocale> matchLanguageCode(const QString &code) const;

    // The locale to show, for start-up, the active-locale provider and a change of language
    // alike: the saved choice when it names a supported locale; otherwise (nothing saved, or a
    // saved language that is not supported) the device language when supported; otherwise en.
    // Using this one rule everywhere keeps the locale that start-up loads and the locale the
    // provider shows the same.
    AppLocale resolveLocale(const QString &savedLanguageCode, const QString &deviceLanguageCode) const;

    // The primary language code of a device locale, without country or script ("cs" for cs_CZ).
    static QString languageCodeOf(const QLocale &deviceLocale);
};

} // namespace tovrik
