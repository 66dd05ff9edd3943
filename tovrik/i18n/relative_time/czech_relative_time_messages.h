/*
 * Declares two sets of Czech relative-time phrases behind the same interface, one in full words
 * and one abbreviated. In the full set the direction shows twice, in the preposition given as
 * prefix and in the case of the word, so the two must be asked for with the same direction. The
 * short set ignores direction altogether: past and future read the same.
 */
#pragma once

#include "tovrik/i18n/relative_time/relative_time_messages.h"

namespace tovrik {

// Czech phrases: "před chvílí", "před 5 minutami", "za 2 dny", "za 5 dní". The counted words
// take the instrumental after "před" and the accusative (with its plural forms) after "za".
class CzechRelativeTimeMessages final : public RelativeTimeMessages {
public:
    // This preposition governs the past forms returned by the phrase methods; another one could
    // call for a different case in all of them.
    QString prefixAgo() const override { return QStringLiteral("před"); }
    QString prefixFromNow() const override { return QStringLiteral("za"); }
    // Both suffixes are empty because the preposition in front already carries the direction.
    QString suffixAgo() const override { return {}; }
    QString suffixFromNow() const override { return {}; }
    // Takes the direction even without a count, since the word changes with it: "chvílí" after
    // "před", "chvíli" after "za".
    QString lessThanOneMinute(RelativeTimeDirection direction) const override;
    QString aboutAMinute(RelativeTimeDirection direction) const override;
    QString minutes(qint64 n, RelativeTimeDirection direction) const override;
    QString aboutAnHour(RelativeTimeDirection direction) const override;
    QString hours(qint64 n, RelativeTimeDirection direction) const override;
    QString aDay(RelativeTimeDirection direction) const override;
    QString days(qint64 n, RelativeTimeDirection direction) const override;
    QString aboutAMonth(RelativeTimeDirection direction) const override;
    QString months(qint64 n, RelativeTimeDirection direction) const override;
    QString aboutAYear(RelativeTimeDirection direction) const override;
    QString years(qint64 n, RelativeTimeDirection direction) const override;
};

// Short Czech phrases without prefix or suffix ("5 min", "3 d").
class CzechShortRelativeTimeMessages final : public RelativeTimeMessages {
public:
    // With prefixes and suffixes all empty, a phrase is the bare text of the methods below.
    QString prefixAgo() const override { return {}; }
    QString prefixFromNow() const override { return {}; }
    QString suffixAgo() const override { return {}; }
    QString suffixFromNow() const override { return {}; }
    QString lessThanOneMinute(RelativeTimeDirection) const override { return QStringLiteral("teď"); }
    // Has no tilde, unlike the other single units below, so it reads the same as minutes(1).
    QString aboutAMinute(RelativeTimeDirection) const override { return QStringLiteral("1 min"); }
    // Abbreviated units do not inflect, so one text serves all counts and no plural choice is
    // needed.
    QString minutes(qint64 n, RelativeTimeDirection) const override { return QString::number(n) + QStringLiteral(" min"); }
    // The tilde keeps this apart from hours(1), which gives "1 h".
    QString aboutAnHour(RelativeTimeDirection) const override { return QStringLiteral("~1 h"); }
    QString hours(qint64 n, RelativeTimeDirection) const override { return QString::number(n) + QStringLiteral(" h"); }
    QString aDay(RelativeTimeDirection) const override { return QStringLiteral("~1 d"); }
    QString days(qint64 n, RelativeTimeDirection) const override { return QString::number(n) + QStringLiteral(" d"); }
    QString aboutAMonth(RelativeTimeDirection) const override { return QStringLiteral("~1 měs."); }
    QString months(qint64 n, RelativeTimeDirection) const override { return QString::number(n) + QStringLiteral(" měs."); }
    QString aboutAYear(RelativeTimeDirection) const override { return QStringLiteral("~1 r."); }
    QString years(qint64 n, RelativeTimeDirection) const override { return QString::number(n) + QStringLiteral(" r."); }
};

} // namespace tovrik
