/*
 * Converts changelog entries to table values and back, with the change data encoded as text and
 * the enumerations stored by name. Writing fills the columns one by one. Reading decodes the data
 * first and then resolves the names, throwing where a wrong guess would alter what the entry says.
 */
#include "tovrik/infrastructure/mappers/changelog_mapper.h"

#include "tovrik/domain/value/enum_names.h"

#include <stdexcept>

namespace tovrik {

namespace {

// The column name serves the error text alone: an unknown name "x" in column "type" gives: Unknown
// type "x" in changelog.
template <typename E>
E requiredEnum(const QString &name, const char *column)
{
    const auto value = enumFromName<E>(name);
    if (!value)
        throw std::invalid_argument(QStringLiteral("Unknown %1 \"%2\" in changelog").arg(QLatin1String(column), name).toStdString());
    return *value;
}

} // namespace

ChangelogsCompanion changelogToCompanion(const Changelog &entry)
{
    ChangelogsCompanion values;
    values.id = entry.id;
    values.data = encodeChangeData(entry.data);
    values.elementType = enumName(entry.elementType);
    values.elementId = entry.elementId;
    values.type = enumName(entry.type);
    values.modificationType = enumName(entry.modificationType);
    values.userId = entry.userId;
    values.userName = entry.userName;
    values.organizationId = entry.organizationId;
    values.createdAt = entry.createdAt;
    values.updatedAt = entry.updatedAt;
    return values;
}

Changelog changelogToDomain(const ChangelogRow &row)
{
    const auto data = decodeChangeData(row.data);
    // Checked before right() is taken, since a failed decoding carries its message on the left and
    // has no data to return.
    if (data.isLeft())
        throw std::invalid_argument(data.left().toStdString());
    return Changelog{
        .id = row.id,
        .data = data.right(),
        .elementType = requiredEnum<ChangelogElementType>(row.elementType, "elementType"),
        .elementId = row.elementId,
        .type = requiredEnum<ChangelogType>(row.type, "type"),
        .modificationType = enumFromName<ChangelogModificationType>(row.modificationType.value_or(QString()))
                                .value_or(ChangelogModificationType::update),
        .userId = row.userId,
        .userName = row.userName,
        .organizationId = row.organizationId,
        .createdAt = row.createdAt,
        .updatedAt = row.updatedAt,
    };
}

} // namespace tovrik
