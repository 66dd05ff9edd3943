#pragma once

#include "tovrik/i18n/translations_loader.h"

#include <QFuture>
#include <QList>
#include <QString>

#include <memory>

namespace tovrik {

class Translations;

// A text table as the locales hand it out. Tables never change once made (their groups are made
// on first read), so they are shared as const.
using TranslationsPtr = std::shared_ptr<const Translations>;

// A supported language of the user interface. English is the base language and the fallback
// for every other language.
class AppLocale {
public:
    enum Value : quint8 { en = 0, cs = 1 };

    constexpr AppLocale(Value value = en) noexcept : m_value(value) {} // NOLINT(google-explicit-constructor)
    constexpr operator Value() const noexcept { return m_value; }      // NOLINT(google-explicit-constructor)

    // Every locale in order: en, cs.
    static const QList<AppLocale> &values();

    int index() const { return int(m_value); }
    QString name() const;         // "en"
    QString languageCode() const; // "en" or "cs"
    QString toString() const;     // "AppLocale.en"

    // Completes with a new table of this locale. English completes at once; Czech first waits
    // for the one loading step of the Czech texts. Never fails.
    QFuture<TranslationsPtr> build(TranslationsLoader &loader = TranslationsLoader::shared()) const;

    // A new table of this locale at once. For Czech, a build of Czech must have completed
    // earlier in this run: otherwise throws std::logic_error (start-up and the locale provider
    // resolve the locale with AppLocaleUtils::resolveLocale, which never leads here).
    TranslationsPtr buildSync(const TranslationsLoader &loader = TranslationsLoader::shared()) const;

private:
    TranslationsPtr makeTable() const;

    Value m_value;
};

} // namespace tovrik
