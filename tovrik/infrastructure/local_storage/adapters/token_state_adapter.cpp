/*
 * Converts a TokenState to and from a record of two optional fields.
 */
#include "tovrik/infrastructure/local_storage/adapters/token_state_adapter.h"

#include "tovrik/infrastructure/local_storage/adapters/enum_adapters.h"
#include "tovrik/infrastructure/local_storage/adapters/settings_box_values.h"
#include "tovrik/infrastructure/local_storage/box_record.h"

namespace tovrik {

TokenState TokenStateAdapter::read(BoxReader &reader) const
{
    const auto f = BoxRecordFields::read(reader, "TokenState");
    return TokenState{.token = f.optionalText(0), .expiresAt = f.optionalDateTime(1)};
}

void TokenStateAdapter::write(BoxWriter &writer, const TokenState &v) const
{
    // Each field becomes null on its own, so a token without an expiry is written as a text
    // followed by a null.
    BoxRecordWriter().field(0, box_values::text(v.token)).field(1, box_values::dateTime(v.expiresAt)).writeTo(writer);
}

} // namespace tovrik
