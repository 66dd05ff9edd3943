#pragma once

#include "tovrik_ui/theme/text_span.h"

#include "foundation/clock.h"
#include "foundation/date_time.h"

#include <QLocale>
#include <QString>

namespace tovrik_ui {
class CustomColorScheme;
}

namespace tovrik {

// Absolute and relative texts of a date in the UI locale's language.
namespace DateTimeRelativeX {

// "Sat, Dec 13, 2026" (skeleton yMMMEd).
QString prettyPrint(const foundation::DateTime &date, const QLocale &locale);

// "2 days ago", "a moment from now", "před 2 dny": the relative-time phrase of the locale's
// language (English for a language without phrases), future dates allowed.
QString toRelativeTime(const foundation::DateTime &date, const QLocale &locale,
                       const foundation::Clock &clock = *foundation::Clock::system());

// prettyPrint, two blanks and the relative phrase in parentheses.
QString prettyPrintWithRelativeTime(const foundation::DateTime &date, const QLocale &locale,
                                    const foundation::Clock &clock = *foundation::Clock::system());

// The same text styled: the date, then " (phrase)" in regular 14 in the secondary text colour.
tovrik_ui::TextSpan prettyPrintWithRelativeTimeRichText(const foundation::DateTime &date, const QLocale &locale,
                                                        const tovrik_ui::CustomColorScheme &scheme,
                                                        const foundation::Clock &clock = *foundation::Clock::system());

} // namespace DateTimeRelativeX

// The language code date texts are formatted for ("cs" for cs_CZ); the country plays no part.
QString dateLanguageTag(const QLocale &locale);

} // namespace tovrik
