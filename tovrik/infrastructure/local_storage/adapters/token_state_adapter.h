/*
 * Declares the adapter that ties TokenState to its type id and to the read and write pair for its
 * record, whose two fields may each be absent.
 */
#pragma once

#include "tovrik/domain/entities/token_state.h"
#include "tovrik/infrastructure/local_storage/adapters/settings_type_ids.h"
#include "tovrik/infrastructure/local_storage/box_type_adapter.h"

namespace tovrik {

// TokenState in the settings box: token (0) and expiresAt (1).
class TokenStateAdapter final : public TypeAdapter<TokenState> {
public:
    int typeId() const override { return settings_type_ids::kTokenState; }
    TokenState read(BoxReader &reader) const override;
    void write(BoxWriter &writer, const TokenState &value) const override;
};

} // namespace tovrik
