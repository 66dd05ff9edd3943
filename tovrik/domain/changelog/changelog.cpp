#include "tovrik/domain/changelog/changelog.h"

#include "foundation/ordered_json.h"

namespace tovrik {

QString encodeChangeData(const ChangeData &data)
{
    return foundation::toCompactString(jsonValue(data));
}

foundation::Either<QString, ChangeData> decodeChangeData(const QString &text)
{
    using Result = foundation::Either<QString, ChangeData>;
    const auto parsed = foundation::parseJson(text.toUtf8());
    if (parsed.isLeft())
        return Result::left(parsed.left());
    const Json &json = parsed.right();
    if (!json.is_object())
        return Result::left(QStringLiteral("Change data is not a JSON object"));
    ChangeData data;
    for (const auto &[key, value] : json.items()) {
        const auto change = ChangeValue::fromJson(value);
        if (change.isLeft())
            return Result::left(change.left());
        data.insert(QString::fromStdString(key), change.right());
    }
    return Result::right(data);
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
