/*
 * Turns a date into absolute text, a relative phrase or both, in the language of a given locale.
 * The absolute and the relative half each reduce the locale to its language code through
 * dateLanguageTag, so a combined text stays in one language. The combined forms call the two
 * simple functions and add only blanks, parentheses and a style. The current moment comes from the
 * clock passed in, so a fixed clock gives repeatable phrases.
 */
#include "tovrik/presentation/extensions/date_time_relative_x.h"

#include "tovrik/i18n/app_locale_utils.h"
#include "tovrik/i18n/date_skeleton_format.h"
#include "tovrik/i18n/relative_time/relative_time.h"

#include "tovrik_ui/theme/custom_color_scheme.h"
#include "tovrik_ui/theme/text_styles.h"

namespace tovrik {

QString dateLanguageTag(const QLocale &locale)
{
    // QLocale has already replaced deprecated language codes ("iw") by their current ones.
    return AppLocaleUtils::languageCodeOf(locale);
}

QString DateTimeRelativeX::prettyPrint(const foundation::DateTime &date, const QLocale &locale)
{
    return formatDateSkeleton(date, QStringLiteral("yMMMEd"), dateLanguageTag(locale));
}

QString DateTimeRelativeX::toRelativeTime(const foundation::DateTime &date, const QLocale &locale,
                                          const foundation::Clock &clock)
{
    return RelativeTime::format(date, clock.now(), dateLanguageTag(locale), true);
}

QString DateTimeRelativeX::prettyPrintWithRelativeTime(const foundation::DateTime &date, const QLocale &locale,
                                                       const foundation::Clock &clock)
{
    return prettyPrint(date, locale) + QStringLiteral("  (") + toRelativeTime(date, locale, clock) + u')';
}

tovrik_ui::TextSpan DateTimeRelativeX::prettyPrintWithRelativeTimeRichText(const foundation::DateTime &date,
                                                                           const QLocale &locale,
                                                                           const tovrik_ui::CustomColorScheme &scheme,
                                                                           const foundation::Clock &clock)
{
    // The blank before the parenthesis belongs to this run and the date's run ends in another, so
    // the joined text has the same two blanks as the plain variant.
    tovrik_ui::TextSpan relative{
        .text = QStringLiteral(" (") + toRelativeTime(date, locale, clock) + u')',
        .style = scheme.textStyles.regular14Secondary(),
        .children = {},
    };
    return {.text = prettyPrint(date, locale) + u' ', .style = std::nullopt, .children = {relative}};
}

} // namespace tovrik
