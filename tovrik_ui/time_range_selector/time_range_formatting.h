#pragma once

#include "foundation/time_range.h"

#include <QString>

namespace tovrik_ui {

// The label of a range in a locale ("en", "cs"; empty: the default locale), by the locale's own
// date patterns: a day "Mon, Jan 6", a week "Mon, Jan 6 - Sun, Jan 12", a month "Jan 2025", a
// year "2025".
struct TimeRangeFormatting {
    static QString format(const foundation::TimeRange &range, const QString &locale = {});
};

// The label of the bucket of a period that begins at a date (chart tooltips): a day
// "Mon, Jan 6, 2025", a week "Jan 6, 2025 - Jan 12, 2025", a month "Jan 2025", a year "2025".
struct DateTimeRangeFormatting {
    static QString formatForPeriod(const foundation::DateTime &date, foundation::Period period, const QString &locale = {});
};

} // namespace tovrik_ui
