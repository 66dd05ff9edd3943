/*
 * Maps labels between the entity, the typed row and the values written, checking on the way in
 * what the entity cannot represent. A single bad label makes labelsToDomain() throw, so the caller
 * gets the whole list or nothing.
 */
#include "tovrik/infrastructure/mappers/label_mapper.h"

#include "tovrik/infrastructure/mappers/typed_rows.h"

#include "tovrik/domain/value/enum_names.h"

#include "tovrik/infrastructure/database/row_integrity_error.h"

#include <limits>
#include <stdexcept>

namespace tovrik {

LabelsCompanion labelToCompanion(const Label &label)
{
    LabelsCompanion values;
    values.id = label.id;
    values.type = enumName(label.type);
    // Widened to the 64-bit column type, which holds every int; the way back narrows and therefore
    // needs a range check.
    values.iconCode = qint64(label.iconCode);
    values.iconBackgroundColor = label.iconBackgroundColor;
    values.name = label.name;
    values.parentId = label.parentId;
    values.organizationId = label.organizationId;
    values.createdAt = label.createdAt;
    values.updatedAt = label.updatedAt;
    return values;
}

Label labelToDomain(const LabelRow &row)
{
    // The type is checked before the icon, so a row with both damaged reports the type.
    const auto type = enumFromName<LabelType>(row.type);
    if (!type)
        throw std::invalid_argument(("Invalid label type: " + row.type).toStdString());
    // An icon is a code point: a stored value beyond an int is damaged, never wrapped into another icon.
    if (row.iconCode < std::numeric_limits<int>::min() || row.iconCode > std::numeric_limits<int>::max())
        throw RowIntegrityError(QStringLiteral("LabelRow(id: %1)").arg(row.id),
                                {{QStringLiteral("iconCode"), QStringLiteral("%1 is out of range").arg(row.iconCode)}});
    // The narrowing below is exact after the range check: 2147483647 passes as the largest 32-bit
    // int, while 2147483648 has already thrown.
    return Label{
        .id = row.id,
        .type = *type,
        .iconCode = int(row.iconCode),
        .iconBackgroundColor = row.iconBackgroundColor,
        .name = row.name,
        .parentId = row.parentId,
        .organizationId = row.organizationId,
        .createdAt = row.createdAt,
        .updatedAt = row.updatedAt,
    };
}

QList<Label> labelsToDomain(const replivo::ResultSet &rows)
{
    return readTypedRows(LabelRow::descriptor(), rows, [](const LabelRow &row) { return labelToDomain(row); });
}

} // namespace tovrik
