#pragma once

#include "tovrik/i18n/app_locale.h"

namespace tovrik {

// The plural forms a counted text can give; `other` is always given.
enum class PluralCategory { zero, one, few, other };

// Which of the optional forms a counted text gives.
struct PluralForms {
    bool zero = false;
    bool one = false;
    bool few = false;
};

// Chooses the form for the number n by the rule of the table's language (never the device's):
// 0 takes `zero`, 1 takes `one`, and in Czech any n from 2 to 4, fractions included, takes `few`,
// each only when the text gives that form; everything else (5 and above, 21 to 24, negative
// numbers, other fractions) takes `other`. These are the application's own rules, not ICU's.
PluralCategory pluralCategory(AppLocale locale, double n, PluralForms given);

} // namespace tovrik
