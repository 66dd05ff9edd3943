#pragma once

#include "tovrik/domain/states/verification_state.h"
#include "tovrik/infrastructure/local_storage/adapters/settings_type_ids.h"
#include "tovrik/infrastructure/local_storage/box_type_adapter.h"

namespace tovrik {

// VerificationState in the settings box: 7 fields numbered 0 to 6 in declaration order.
class VerificationStateAdapter final : public TypeAdapter<VerificationState> {
public:
    int typeId() const override { return settings_type_ids::kVerificationState; }
    VerificationState read(BoxReader &reader) const override;
    void write(BoxWriter &writer, const VerificationState &value) const override;
};

} // namespace tovrik
