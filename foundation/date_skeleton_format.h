#pragma once

#include "foundation/date_time.h"

#include <QString>

namespace foundation {

// Formats the date-time in the device's time zone with the locale's own pattern for a date
// skeleton ("yMd": 7/14/2025 in English, 14. 7. 2025 in Czech; "Hms": 14:05:09). `localeTag` is
// a language tag such as "en", "cs" or "en-US" (empty: ICU's default locale). Safe from any thread.
QString formatDateSkeleton(const DateTime &value, const QString &skeleton, const QString &localeTag);

} // namespace foundation
