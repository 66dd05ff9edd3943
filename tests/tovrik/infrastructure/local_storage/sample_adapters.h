/*
 * Supplies a four-field record and the adapter that stores it under type id 7. The write method
 * numbers the fields 0 to 3 and the read method fetches them by the same numbers, so the two must
 * change together.
 */
#pragma once

#include "tovrik/infrastructure/local_storage/box_record.h"
#include "tovrik/infrastructure/local_storage/box_type_adapter.h"

#include <optional>

// A small record and enumeration with adapters, for testing the store apart from the settings.
namespace samples {

struct Pin {
    QString id;
    qint64 weight = 0;
    bool active = false;
    std::optional<QString> note = std::nullopt;
    friend bool operator==(const Pin &, const Pin &) = default;
};

class PinAdapter final : public tovrik::TypeAdapter<Pin> {
public:
    // ItemIdEnteringType has id 7 too, so this adapter and the settings adapters cannot share a
    // store.
    static constexpr int kTypeId = 7;
    int typeId() const override { return kTypeId; }
    Pin read(tovrik::BoxReader &reader) const override
    {
        // The whole frame is read first, then fields are picked by number.
        const auto fields = tovrik::BoxRecordFields::read(reader, "Pin");
        return Pin{fields.requiredText(0), fields.integer(1, 0), fields.flag(2, false), fields.optionalText(3)};
    }
    void write(tovrik::BoxWriter &writer, const Pin &pin) const override
    {
        using tovrik::BoxValue;
        tovrik::BoxRecordWriter()
            .field(0, BoxValue::text(pin.id))
            .field(1, BoxValue::integer(pin.weight))
            .field(2, BoxValue::flag(pin.active))
            .field(3, BoxValue::optional(pin.note, BoxValue::text))
            .writeTo(writer);
    }
};

} // namespace samples
