/*
 * Converts a Session to and from a numbered record, except that the token is left out on writing.
 * A session that has been saved and read back therefore lacks its original token, while the other
 * fields make the round trip.
 */
#include "tovrik/infrastructure/local_storage/adapters/session_adapter.h"

#include "tovrik/infrastructure/local_storage/adapters/enum_adapters.h"
#include "tovrik/infrastructure/local_storage/adapters/settings_box_values.h"
#include "tovrik/infrastructure/local_storage/box_record.h"

namespace tovrik {

Session SessionAdapter::read(BoxReader &reader) const
{
    const auto f = BoxRecordFields::read(reader, "Session");
    // Fields 4 to 6 may be absent; the rest are asked for as required, with no fallback.
    return Session{
        .id = f.requiredText(0),
        .expiresAt = f.requiredDateTime(1),
        .token = f.requiredText(2),
        .userId = f.requiredText(3),
        .activeOrganizationId = f.optionalText(4),
        .ipAddress = f.optionalText(5),
        .userAgent = f.optionalText(6),
        .createdAt = f.requiredDateTime(7),
        .updatedAt = f.requiredDateTime(8),
    };
}

void SessionAdapter::write(BoxWriter &writer, const Session &v) const
{
    using namespace box_values;
    // Field 2 keeps its place in the record because read() asks for it as required text. The
    // optional fields use the helpers that write null.
    BoxRecordWriter()
        .field(0, BoxValue::text(v.id))
        .field(1, BoxValue::dateTime(v.expiresAt))
        // The session token stays in memory only: the file never holds it.
        .field(2, BoxValue::text(QString()))
        .field(3, BoxValue::text(v.userId))
        .field(4, text(v.activeOrganizationId))
        .field(5, text(v.ipAddress))
        .field(6, text(v.userAgent))
        .field(7, BoxValue::dateTime(v.createdAt))
        .field(8, BoxValue::dateTime(v.updatedAt))
        .writeTo(writer);
}

} // namespace tovrik
