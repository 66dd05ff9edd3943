#pragma once

#include <QString>

namespace tovrik {

// Whether a phrase describes a moment before or after now. Some languages inflect the counted
// words differently for the two (Czech "před 2 dny", "za 2 dny").
enum class RelativeTimeDirection { past, future };

// The wording of relative-time phrases in one language. Counted phrases get the rounded count.
// A phrase is prefix, body and suffix, empty parts dropped and the rest joined by the separator.
class RelativeTimeMessages {
public:
    virtual ~RelativeTimeMessages() = default;

    virtual QString prefixAgo() const = 0;
    virtual QString prefixFromNow() const = 0;
    virtual QString suffixAgo() const = 0;
    virtual QString suffixFromNow() const = 0;
    virtual QString lessThanOneMinute(RelativeTimeDirection direction) const = 0;
    virtual QString aboutAMinute(RelativeTimeDirection direction) const = 0;
    virtual QString minutes(qint64 n, RelativeTimeDirection direction) const = 0;
    virtual QString aboutAnHour(RelativeTimeDirection direction) const = 0;
    virtual QString hours(qint64 n, RelativeTimeDirection direction) const = 0;
    virtual QString aDay(RelativeTimeDirection direction) const = 0;
    virtual QString days(qint64 n, RelativeTimeDirection direction) const = 0;
    virtual QString aboutAMonth(RelativeTimeDirection direction) const = 0;
    virtual QString months(qint64 n, RelativeTimeDirection direction) const = 0;
    virtual QString aboutAYear(RelativeTimeDirection direction) const = 0;
    virtual QString years(qint64 n, RelativeTimeDirection direction) const = 0;
    virtual QString wordSeparator() const { return QStringLiteral(" "); }
};

// The built-in English wording ("2 days ago", "a moment from now").
class EnglishRelativeTimeMessages final : public RelativeTimeMessages {
public:
    QString prefixAgo() const override { return {}; }
    QString prefixFromNow() const override { return {}; }
    QString suffixAgo() const override { return QStringLiteral("ago"); }
    QString suffixFromNow() const override { return QStringLiteral("from now"); }
    QString lessThanOneMinute(RelativeTimeDirection) const override { return QStringLiteral("a moment"); }
    QString aboutAMinute(RelativeTimeDirection) const override { return QStringLiteral("a minute"); }
    QString minutes(qint64 n, RelativeTimeDirection) const override { return QString::number(n) + QStringLiteral(" minutes"); }
    QString aboutAnHour(RelativeTimeDirection) const override { return QStringLiteral("about an hour"); }
    QString hours(qint64 n, RelativeTimeDirection) const override { return QString::number(n) + QStringLiteral(" hours"); }
    QString aDay(RelativeTimeDirection) const override { return QStringLiteral("a day"); }
    QString days(qint64 n, RelativeTimeDirection) const override { return QString::number(n) + QStringLiteral(" days"); }
    QString aboutAMonth(RelativeTimeDirection) const override { return QStringLiteral("about a month"); }
    QString months(qint64 n, RelativeTimeDirection) const override { return QString::number(n) + QStringLiteral(" months"); }
    QString aboutAYear(RelativeTimeDirection) const override { return QStringLiteral("about a year"); }
    QString years(qint64 n, RelativeTimeDirection) const override { return QString::number(n) + QStringLiteral(" years"); }
};

} // namespace tovrik
