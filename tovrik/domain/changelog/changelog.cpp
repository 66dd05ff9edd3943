#include "tovrik/domain/changelog/changelog.h"

#include "foundation/ordered_json.h"

namespace tovrik {

QString encodeChangeData(const ChangeData &data)
{
    return foundation::toCompactString(jsonValue(data));
}

foundation::Either<QString, ChangeData> decodeChangeData(const QString &text)
{
    ORDOVA_TRY(const Json json, foundation::parseJson(text.toUtf8()));
    if (!json.is_object())
        return foundation::Left(QStringLiteral("Change data is not a JSON object"));
    ChangeData data;
    for (const auto &[key, value] : json.items()) {
        ORDOVA_TRY(ChangeValue change, ChangeValue::fromJson(value));
        data.insert(QString::fromStdString(key), std::move(change));
    }
    return foundation::Right(std::move(data));
}

Changelog Changelog::copyWith(const Changes &c) const
{
    return Changelog{
        .id = c.id.orKeep(id),
        .data = c.data.orKeep(data),
        .elementType = c.elementType.orKeep(elementType),
        .elementId = c.elementId.orKeep(elementId),
        .type = c.type.orKeep(type),
        .modificationType = c.modificationType.orKeep(modificationType),
        .userId = c.userId.orKeep(userId),
        .userName = c.userName.orKeep(userName),
        .organizationId = c.organizationId.orKeep(organizationId),
        .createdAt = c.createdAt.orKeep(createdAt),
        .updatedAt = c.updatedAt.orKeep(updatedAt),
    };
}

} // namespace tovrik
