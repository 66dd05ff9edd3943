/*
 * Supplies the Czech words for time spans, inflected by direction and count. Phrases with a number
 * go through a table of counted words, and phrases without one choose directly between two fixed
 * words. The texts leave out "před" and "za", which come from prefixAgo() and prefixFromNow(), so
 * the forms here must fit those prepositions.
 */
#include "tovrik/i18n/relative_time/czech_relative_time_messages.h"

namespace tovrik {

namespace {

// The forms of one counted word: after "před" (one form for every count above one), and after
// "za" for 1, for 2 to 4 and for the rest.
struct CountedWord {
    const char16_t *pastOne;
    const char16_t *pastMany;
    const char16_t *futureOne;
    const char16_t *futureFew;
    const char16_t *futureMany;

    // The past needs only one or many, while the future also sets 2 to 4 apart. With kMinutes, 3
    // gives "3 minutami" in the past and "3 minuty" in the future, and 5 in the future gives "5
    // minut". Zero and 21 take the many form too.
    QString phrase(qint64 n, RelativeTimeDirection direction) const
    {
        const char16_t *word = nullptr;
        if (direction == RelativeTimeDirection::past)
            word = n == 1 ? pastOne : pastMany;
        else
            word = n == 1 ? futureOne : (n >= 2 && n <= 4 ? futureFew : futureMany);
        return QString::number(n) + u' ' + QString::fromUtf16(word);
    }
};

// The initialisers are positional and must follow the field order: two past forms, then three
// future forms.
constexpr CountedWord kMinutes{u"minutou", u"minutami", u"minutu", u"minuty", u"minut"};
constexpr CountedWord kHours{u"hodinou", u"hodinami", u"hodinu", u"hodiny", u"hodin"};
// "dny" stands twice because the past plural and the future form for 2 to 4 are spelled alike.
constexpr CountedWord kDays{u"dnem", u"dny", u"den", u"dny", u"dní"};
constexpr CountedWord kMonths{u"měsícem", u"měsíci", u"měsíc", u"měsíce", u"měsíců"};
// Whole words are stored rather than endings because the stem itself changes, from "rok" to "let".
constexpr CountedWord kYears{u"rokem", u"lety", u"rok", u"roky", u"let"};

// For phrases without a number; the direction alone decides the form.
QString pick(RelativeTimeDirection direction, const char16_t *past, const char16_t *future)
{
    return QString::fromUtf16(direction == RelativeTimeDirection::past ? past : future);
}

} // namespace

QString CzechRelativeTimeMessages::lessThanOneMinute(RelativeTimeDirection d) const { return pick(d, u"chvílí", u"chvíli"); }
QString CzechRelativeTimeMessages::aboutAMinute(RelativeTimeDirection d) const { return pick(d, u"minutou", u"minutu"); }
QString CzechRelativeTimeMessages::minutes(qint64 n, RelativeTimeDirection d) const { return kMinutes.phrase(n, d); }
QString CzechRelativeTimeMessages::aboutAnHour(RelativeTimeDirection d) const { return pick(d, u"hodinou", u"hodinu"); }
QString CzechRelativeTimeMessages::hours(qint64 n, RelativeTimeDirection d) const { return kHours.phrase(n, d); }
QString CzechRelativeTimeMessages::aDay(RelativeTimeDirection d) const { return pick(d, u"dnem", u"den"); }
QString CzechRelativeTimeMessages::days(qint64 n, RelativeTimeDirection d) const { return kDays.phrase(n, d); }
QString CzechRelativeTimeMessages::aboutAMonth(RelativeTimeDirection d) const { return pick(d, u"měsícem", u"měsíc"); }
QString CzechRelativeTimeMessages::months(qint64 n, RelativeTimeDirection d) const { return kMonths.phrase(n, d); }
QString CzechRelativeTimeMessages::aboutAYear(RelativeTimeDirection d) const { return pick(d, u"rokem", u"rok"); }
QString CzechRelativeTimeMessages::years(qint64 n, RelativeTimeDirection d) const { return kYears.phrase(n, d); }

} // namespace tovrik
