#pragma once

#include "tovrik/domain/value/record.h"

#include "foundation/either.h"

#include <QString>

#include <optional>

namespace tovrik {

// The old and the new value of one changed field, both as text. No old value: the field had none
// before (creation); no new value: it has none after (deletion).
struct ChangeValue {
    std::optional<QString> oldValue;
    std::optional<QString> newValue;

    // Reads {"oldValue": …, "newValue": …}: a missing member or null gives none, a string its
    // text; any other member value, or a value that is not an object, fails. Other members are
    // ignored.
    static foundation::Either<QString, ChangeValue> fromJson(const Json &json);

    static constexpr const char *typeName = "ChangeValue";
    static constexpr std::array<const char *, 2> fieldNames{"oldValue", "newValue"};
    auto fields() const { return std::tie(oldValue, newValue); }
    friend bool operator==(const ChangeValue &, const ChangeValue &) = default;
    TOVRIK_RECORD(ChangeValue)
    TOVRIK_RECORD_JSON()
};

} // namespace tovrik
