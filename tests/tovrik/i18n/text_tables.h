#pragma once

#include "support/event_loop.h"
#include "tovrik/i18n/app_locale.h"
#include "tovrik/i18n/text_value.h"
#include "tovrik/i18n/translations.h"

#include <QVariantMap>

#include <ostream>

inline void PrintTo(const tovrik::AppLocale &locale, std::ostream *os) { *os << locale.toString().toStdString(); }

namespace texts_test {

// A table of the locale, built the way the application builds it (Czech after its loading step).
inline tovrik::TranslationsPtr table(tovrik::AppLocale locale)
{
    return testsupport::await(locale.build());
}

// Formats a key through the table's key-path lookup.
inline QString lookup(const tovrik::Translations &table, const QString &key, const QVariantMap &args = {})
{
    const auto value = table[key];
    if (!value)
        return QStringLiteral("<no key %1>").arg(key);
    return tovrik::toPlainText((*value)(args));
}

} // namespace texts_test
