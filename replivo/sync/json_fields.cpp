/*
 * Reads typed members out of a JSON object and reports a mismatch as std::invalid_argument. The
 * readers all reach the member through find(), which keeps a missing key apart from a value that
 * is no object at all. The required readers then throw for a missing key, while the optional ones
 * treat it like null. A value of another JSON type is refused, not converted. secondsJson() goes
 * the other way and writes a time.
 */
#include "replivo/sync/json_fields.h"

#include <stdexcept>

namespace replivo::json_fields {

using foundation::OrderedJson;

namespace {

[[noreturn]] void typeError(const char *key, const char *expected)
{
    throw std::invalid_argument(std::string("Expected \"") + key + "\" to be " + expected);
}

// The pointer refers into `object`, so it must not outlive it. Null means the key is missing; a
// member holding JSON null still gives a pointer.
const OrderedJson *find(const OrderedJson &object, const char *key)
{
    if (!object.is_object())
        throw std::invalid_argument(std::string("Expected an object holding \"") + key + "\"");
    auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

} // namespace

const OrderedJson &required(const OrderedJson &object, const char *key)
{
    const OrderedJson *value = find(object, key);
    // A member holding JSON null passes here; the typed readers then refuse it as a wrong type,
    // not as missing.
    if (!value)
        throw std::invalid_argument(std::string("Missing \"") + key + "\"");
    return *value;
}

bool requiredBool(const OrderedJson &object, const char *key)
{
    const OrderedJson &value = required(object, key);
    if (!value.is_boolean())
        typeError(key, "a boolean");
    return value.get<bool>();
}

qint64 requiredInt(const OrderedJson &object, const char *key)
{
    const OrderedJson &value = required(object, key);
    // The test is on the stored number type, so 5 passes and 5.0 throws.
    if (!value.is_number_integer())
        typeError(key, "an integer");
    return value.get<qint64>();
}

const OrderedJson &requiredArray(const OrderedJson &object, const char *key)
{
    const OrderedJson &value = required(object, key);
    if (!value.is_array())
        typeError(key, "an array");
    return value;
}

const OrderedJson &requiredObject(const OrderedJson &object, const char *key)
{
    const OrderedJson &value = required(object, key);
    if (!value.is_object())
        typeError(key, "an object");
    return value;
}

QString requiredString(const OrderedJson &object, const char *key)
{
    const OrderedJson &value = required(object, key);
    if (!value.is_string())
        typeError(key, "a text");
    return QString::fromStdString(value.get<std::string>());
}

std::optional<bool> optionalBool(const OrderedJson &object, const char *key)
{
    const OrderedJson *value = find(object, key);
    if (!value || value->is_null())
        return std::nullopt;
    if (!value->is_boolean())
        typeError(key, "a boolean or null");
    return value->get<bool>();
}

std::optional<qint64> optionalInt(const OrderedJson &object, const char *key)
{
    const OrderedJson *value = find(object, key);
    if (!value || value->is_null())
        return std::nullopt;
    if (!value->is_number_integer())
        typeError(key, "an integer or null");
    return value->get<qint64>();
}

std::optional<foundation::DateTime> optionalSeconds(const OrderedJson &object, const char *key)
{
    const auto seconds = optionalInt(object, key);
    if (!seconds)
        return std::nullopt;
    // Scales to the milliseconds DateTime takes: 1700000000 becomes 1700000000000.
    return foundation::DateTime::fromMillisecondsSinceEpoch(*seconds * 1000);
}

OrderedJson secondsJson(const std::optional<foundation::DateTime> &time)
{
    if (!time)
        return nullptr;
    // The cast comes before the division to keep the fraction: 1500 ms gives 1.5, where integer
    // division would give 1.
    return double(time->millisecondsSinceEpoch()) / 1000.0;
}

} // namespace replivo::json_fields
