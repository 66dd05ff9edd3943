#pragma once

#include "foundation/date_time.h"
#include "foundation/ordered_json.h"

#include <QString>

#include <optional>

namespace replivo::json_fields {

// Readers of JSON members for the status formats of the sync extension. A missing required member
// or a member of another JSON type throws std::invalid_argument naming the key.
const foundation::OrderedJson &required(const foundation::OrderedJson &object, const char *key);
bool requiredBool(const foundation::OrderedJson &object, const char *key);
qint64 requiredInt(const foundation::OrderedJson &object, const char *key);
const foundation::OrderedJson &requiredArray(const foundation::OrderedJson &object, const char *key);
const foundation::OrderedJson &requiredObject(const foundation::OrderedJson &object, const char *key);
QString requiredString(const foundation::OrderedJson &object, const char *key);
std::optional<bool> optionalBool(const foundation::OrderedJson &object, const char *key);
std::optional<qint64> optionalInt(const foundation::OrderedJson &object, const char *key);
// Seconds since the epoch as a local time (milliseconds precision); null or missing give nothing.
std::optional<foundation::DateTime> optionalSeconds(const foundation::OrderedJson &object, const char *key);

// A time as seconds since the epoch with a fractional part (milliseconds / 1000), or null.
foundation::OrderedJson secondsJson(const std::optional<foundation::DateTime> &time);

} // namespace replivo::json_fields
