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

bool changeDataPassesFilter(const ChangeData &data, ChangelogFilterType filter)
{
    const auto holds = [&data](const char *field) { return data.contains(QString::fromLatin1(field)); };
    const bool hasName = holds("name");
    const ChangeValue name = hasName ? data.value(QStringLiteral("name")) : ChangeValue{};
    switch (filter) {
    case ChangelogFilterType::all:
        return true;
    case ChangelogFilterType::deletion:
        return hasName && name.oldValue && !name.newValue;
    case ChangelogFilterType::creation:
        return hasName && !name.oldValue;
    case ChangelogFilterType::location:
        return holds("locationId");
    case ChangelogFilterType::type:
        return holds("typeId");
    case ChangelogFilterType::tags:
        return holds("tags");
    case ChangelogFilterType::count:
        return holds("count");
    case ChangelogFilterType::verification:
        return holds("lastCheckinDatetime");
    case ChangelogFilterType::expiration:
        return holds("expirationDate");
    case ChangelogFilterType::other:
        break;
    }
    return hasName || holds("description") || holds("itemId") || holds("instancesType");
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
