#pragma once

#include "tovrik/i18n/translations.h"

#include <QLocale>

namespace tovrik {

// The locale of the language a text table is in: dates and relative times of the item views
// follow the language of the user interface.
inline QLocale uiLocaleOf(const Translations &t) { return QLocale(t.appLocale().languageCode()); }

} // namespace tovrik
