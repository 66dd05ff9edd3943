/*
 * Tests the forms in a fixed order; a number whose own form is not given, such as Czech 3 without
 * `few`, ends at `other`.
 */
#include "tovrik/i18n/plural_rules.h"

namespace tovrik {

PluralCategory pluralCategory(AppLocale locale, double n, PluralForms given)
{
    if (n == 0 && given.zero)
        return PluralCategory::zero;
    if (n == 1 && given.one)
        return PluralCategory::one;
    if (locale == AppLocale::cs && n >= 2 && n <= 4 && given.few)
        return PluralCategory::few;
    return PluralCategory::other;
}

} // namespace tovrik
