/*
 * Names the locales and makes their text tables, either through a future that waits for the loader
 * or at once when the loader already has the texts. Both paths end in makeTable(), so each call
 * gives a new table.
 */
#include "tovrik/i18n/app_locale.h"

#include "tovrik/i18n/translations.h"

#include <QPromise>

#include <stdexcept>

namespace tovrik {

const QList<AppLocale> &AppLocale::values()
{
    // Same order as the enumeration values, so index() is also the position in this list.
    static const QList<AppLocale> all{en, cs};
    return all;
}

QString AppLocale::name() const
{
    return m_value == cs ? QStringLiteral("cs") : QStringLiteral("en");
}

QString AppLocale::languageCode() const
{
    return name();
}

QString AppLocale::toString() const
{
    return QStringLiteral("AppLocale.") + name();
}

QFuture<TranslationsPtr> AppLocale::build(TranslationsLoader &loader) const
{
    // A QPromise cannot be copied; the callback's share keeps it alive after build() has returned.
    auto promise = std::make_shared<QPromise<TranslationsPtr>>();
    QFuture<TranslationsPtr> future = promise->future();
    promise->start();
    // Copied so that the callback does not depend on this object still existing when it runs.
    const AppLocale locale = *this;
    loader.whenLoaded(locale, [promise, locale] {
        promise->addResult(locale.makeTable());
        promise->finish();
    });
    return future;
}

TranslationsPtr AppLocale::buildSync(const TranslationsLoader &loader) const
{
    if (!loader.isLoaded(*this))
        throw std::logic_error("AppLocale.cs: the Czech texts are not loaded; await AppLocale::build first");
    return makeTable();
}

TranslationsPtr AppLocale::makeTable() const
{
    if (m_value == cs)
        return std::shared_ptr<TranslationsCs>(new TranslationsCs());
    return std::make_shared<Translations>();
}

} // namespace tovrik
