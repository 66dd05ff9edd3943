/*
 * Reads a change's two optional texts from JSON one after the other; the first that cannot be read
 * ends the call with its error.
 */
#include "tovrik/domain/changelog/change_value.h"

#include "foundation/ordered_json.h"

namespace tovrik {

foundation::Either<QString, ChangeValue> ChangeValue::fromJson(const Json &json)
{
    ORDOVA_TRY(std::optional<QString> oldValue, foundation::readOptionalString(json, "oldValue"));
    ORDOVA_TRY(std::optional<QString> newValue, foundation::readOptionalString(json, "newValue"));
    return foundation::Right(ChangeValue{.oldValue = std::move(oldValue), .newValue = std::move(newValue)});
}

} // namespace tovrik
