/*
 * Renders JSON as compact text after overwriting secret values in its own by-value copy, which
 * leaves the caller's JSON unchanged.
 */
#include "tovrik/infrastructure/backend/records/transfer_record.h"

#include <array>
#include <string_view>

namespace tovrik {

namespace {

bool isSecretKey(std::string_view key)
{
    static constexpr std::array<std::string_view, 3> secrets{"password", "otp", "token"};
    for (const std::string_view secret : secrets) {
        // Whole-key, case-sensitive comparison.
        if (key == secret)
            return true;
    }
    return false;
}

void mask(foundation::OrderedJson &json)
{
    if (json.is_object()) {
        for (auto it = json.begin(); it != json.end(); ++it) {
            // A null secret stays null, so its absence remains visible; other values, even objects
            // or lists, are replaced whole without descending into them.
            if (isSecretKey(it.key()) && !it.value().is_null())
                it.value() = "***";
            else
                mask(it.value());
        }
    } else if (json.is_array()) {
        for (auto &element : json)
            mask(element);
    }
}

} // namespace

QString maskedJsonText(foundation::OrderedJson json)
{
    mask(json);
    return foundation::toCompactString(json);
}

} // namespace tovrik
