#pragma once

#include "foundation/date_time.h"

#include <QString>

namespace tovrik {

// Dates are compared and sorted in SQL as "instant_micros(<column>)": the instant of a stored
// date text (any form DateTime::parseStoredText reads: "…Z", no zone, or an offset written
// "+HH:MM", "+HHMM" or "+HH") as integer microseconds since the epoch; NULL for NULL and for a
// value that is no readable date text. SQLite's own julianday() reads fewer offset forms and
// rounds to milliseconds.
inline constexpr const char *kInstantFunction = "instant_micros";

// "instant_micros(<column>)".
QString instantOf(const QString &column);

// The value to compare instantOf(column) with.
inline qint64 instantValue(const foundation::DateTime &value) { return value.microsecondsSinceEpoch(); }

// Registers instant_micros for every SQLite connection opened from now on (an automatic
// extension of the process). Called before the database is opened; calling it again does nothing.
void registerInstantFunction();

} // namespace tovrik
