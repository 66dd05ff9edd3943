#include "tovrik/domain/changelog/change_value.h"

#include "foundation/ordered_json.h"

namespace tovrik {

foundation::Either<QString, ChangeValue> ChangeValue::fromJson(const Json &json)
{
    using Result = foundation::Either<QString, ChangeValue>;
    const auto oldValue = foundation::readOptionalString(json, "oldValue");
    if (oldValue.isLeft())
        return Result::left(oldValue.left());
    const auto newValue = foundation::readOptionalString(json, "newValue");
    if (newValue.isLeft())
        return Result::left(newValue.left());
    return Result::right(ChangeValue{.oldValue = oldValue.right(), .newValue = newValue.right()});
}

} // namespace tovrik
