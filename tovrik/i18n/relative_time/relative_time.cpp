/*
 * Turns the distance between two moments into a phrase in a chosen language. format first takes a
 * wording from messagesFor, then measures the distance, lets a ladder of thresholds pick one
 * phrase of that wording, and joins it with the prefix and suffix. The wordings sit in one
 * process-wide registry, which setLocaleMessages writes and messagesFor reads under the same
 * mutex. Lookups hand out shared pointers, so a wording that is replaced meanwhile stays alive
 * until the format call using it ends.
 */
#include "tovrik/i18n/relative_time/relative_time.h"

#include "tovrik/i18n/relative_time/czech_relative_time_messages.h"

#include <QHash>

#include <cmath>
#include <mutex>

namespace tovrik {

namespace {

// The application's own languages are built in, so a date reads in the language of the texts it
// stands among from the first frame, whatever has or has not been registered at start-up.
struct Registry {
    std::mutex mutex;
    QHash<QString, std::shared_ptr<const RelativeTimeMessages>> byLocale{
        {QStringLiteral("cs"), std::make_shared<const CzechRelativeTimeMessages>()},
        {QStringLiteral("cs_short"), std::make_shared<const CzechShortRelativeTimeMessages>()},
    };
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

// Rounds half away from zero.
qint64 rounded(double value)
{
    return qint64(std::llround(value));
}

} // namespace

void RelativeTime::setLocaleMessages(const QString &locale, std::shared_ptr<const RelativeTimeMessages> messages)
{
    Registry &r = registry();
    const std::lock_guard lock(r.mutex);
    r.byLocale.insert(locale, std::move(messages));
}

std::shared_ptr<const RelativeTimeMessages> RelativeTime::messagesFor(const QString &locale)
{
    Registry &r = registry();
    {
        const std::lock_guard lock(r.mutex);
        if (const auto found = r.byLocale.constFind(locale); found != r.byLocale.constEnd())
            return *found;
    }
    // Reached only when the registry has no entry, so a wording registered under an English locale
    // name wins over this one.
    static const auto english = std::make_shared<const EnglishRelativeTimeMessages>();
    return english;
}

QString RelativeTime::format(const foundation::DateTime &date, const foundation::DateTime &now, const QString &locale,
                             bool allowFromNow)
{
    const std::shared_ptr<const RelativeTimeMessages> m = messagesFor(locale);
    // A future date reads as now unless future phrases are allowed.
    qint64 elapsedMs = now.millisecondsSinceEpoch() - date.millisecondsSinceEpoch();
    const bool future = elapsedMs < 0 && allowFromNow;
    // Three hours ahead gives 10800000 ms when future phrases are allowed, and otherwise 0, which
    // reads "a moment ago" in English.
    if (elapsedMs < 0)
        elapsedMs = future ? -elapsedMs : 0;
    const RelativeTimeDirection direction = future ? RelativeTimeDirection::future : RelativeTimeDirection::past;

    const double seconds = double(elapsedMs) / 1000.0;
    const double minutes = seconds / 60.0;
    const double hours = minutes / 60.0;
    const double days = hours / 24.0;

    QString body;
    // The tests read unrounded values, and each counted branch starts where its count already
    // rounds to 2: 89 s is "a minute", while 90 s is 1.5 minutes and becomes "2 minutes". A
    // wording therefore never gets a count of 1 from here.
    if (seconds < 45)
        body = m->lessThanOneMinute(direction);
    else if (seconds < 90)
        body = m->aboutAMinute(direction);
    else if (minutes < 45)
        body = m->minutes(rounded(minutes), direction);
    else if (minutes < 90)
        body = m->aboutAnHour(direction);
    else if (hours < 24)
        body = m->hours(rounded(hours), direction);
    else if (hours < 48)
        body = m->aDay(direction);
    else if (days < 30)
        body = m->days(rounded(days), direction);
    else if (days < 60)
        body = m->aboutAMonth(direction);
    else if (days < 365)
        body = m->months(rounded(days / 30.0), direction);
    else if (days < 730)
        body = m->aboutAYear(direction);
    else
        body = m->years(rounded(days / 365.0), direction);

    QStringList parts{future ? m->prefixFromNow() : m->prefixAgo(), body, future ? m->suffixFromNow() : m->suffixAgo()};
    // Empty parts must go before joining, or the separator would be left at the ends of the
    // phrase.
    parts.removeAll(QString());
    return parts.join(m->wordSeparator());
}

} // namespace tovrik
