/*
 * Compares two JSON objects key by key at the top level and collects the changes in a new object.
 * For example, {"a":1,"b":2} against {"a":1.0,"c":3} gives {"c":3,"b":null}.
 */
#include "sync_extension/json_diff.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace sync_extension {

namespace {

using OrderedJson = nlohmann::ordered_json;

OrderedJson parseObject(std::string_view text, const char *which)
{
    // With exceptions turned off, bad syntax gives a discarded value, so both kinds of wrong input
    // end in the same error.
    OrderedJson value = OrderedJson::parse(text, nullptr, false);
    if (value.is_discarded() || !value.is_object())
        throw std::invalid_argument(std::string("powersync_diff: the ") + which + " value is not a JSON object");
    return value;
}

// nlohmann compares numbers of different kinds by value (1 == 1.0), and values of different
// kinds (true and 1) as different.
bool sameValue(const OrderedJson &a, const OrderedJson &b)
{
    return !a.is_structured() && !b.is_structured() && a == b;
}

} // namespace

std::string jsonDiff(std::string_view oldJson, std::string_view newJson)
{
    const OrderedJson before = parseObject(oldJson, "old");
    const OrderedJson after = parseObject(newJson, "new");
    const OrderedJson null;
    OrderedJson result = OrderedJson::object();
    for (const auto &[key, value] : after.items()) {
        auto found = before.find(key);
        const OrderedJson &previous = found == before.end() ? null : *found;
        if (!sameValue(previous, value))
            result[key] = value;
    }
    for (const auto &[key, value] : before.items()) {
        // A key that was already null is still reported when it disappears.
        if (!after.contains(key))
            result[key] = nullptr;
    }
    return result.dump();
}

} // namespace sync_extension
