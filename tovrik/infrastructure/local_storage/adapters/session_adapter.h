#pragma once

#include "tovrik/domain/entities/session.h"
#include "tovrik/infrastructure/local_storage/adapters/settings_type_ids.h"
#include "tovrik/infrastructure/local_storage/box_type_adapter.h"

namespace tovrik {

// Session in the settings box: 9 fields numbered 0 to 8 in declaration order. The token is never
// written: field 2 is always the empty text, and whatever text is read there is kept.
class SessionAdapter final : public TypeAdapter<Session> {
public:
    int typeId() const override { return settings_type_ids::kSession; }
    Session read(BoxReader &reader) const override;
    void write(BoxWriter &writer, const Session &value) const override;
};

} // namespace tovrik
