/*
 * Builds an operation's text form by indexing a name table with its enumerator value, so both must
 * keep one order.
 */
#include "tovrik/infrastructure/backend/records/data_records.h"

namespace tovrik {

QString toString(DataPost_RequestBody_Batch_ItemOp op)
{
    // Indexed by enumerator value: patch is 1 and gives "patch".
    static constexpr std::array<const char *, 3> names{"put", "patch", "delete"};
    return QString::fromLatin1(WireEnum<DataPost_RequestBody_Batch_ItemOp>::typeName) + u'.'
           + QString::fromLatin1(names[static_cast<std::size_t>(op)]);
}

} // namespace tovrik
