#include "tovrik/infrastructure/mappers/label_mapper.h"

#include "tovrik/infrastructure/mappers/stored_values.h"

#include "tovrik/domain/value/enum_names.h"

#include <stdexcept>

namespace tovrik {

const QStringList &labelColumns()
{
    static const QStringList columns{"id", "type", "iconCode", "iconBackgroundColor", "name",
                                     "parentId", "organizationId", "createdAt", "updatedAt"};
    return columns;
}

QVariantList labelToValues(const Label &label)
{
    return {label.id, enumName(label.type), qint64(label.iconCode), label.iconBackgroundColor, label.name,
            storedText(label.parentId), label.organizationId, storedDate(label.createdAt), storedDate(label.updatedAt)};
}

Label labelToDomain(const replivo::Row &row, const QString &prefix)
{
    const auto column = [&](const char *name) { return row[prefix + QLatin1String(name)]; };
    const QString typeText = column("type").toString();
    const auto type = enumFromName<LabelType>(typeText);
    if (!type)
        throw std::invalid_argument(("Invalid label type: " + typeText).toStdString());
    return Label{
        .id = column("id").toString(),
        .type = *type,
        .iconCode = int(column("iconCode").toLongLong()),
        .iconBackgroundColor = column("iconBackgroundColor").toString(),
        .name = column("name").toString(),
        .parentId = readText(column("parentId")),
        .organizationId = column("organizationId").toString(),
        .createdAt = readRequiredDate(column("createdAt")),
        .updatedAt = readRequiredDate(column("updatedAt")),
    };
}

} // namespace tovrik
