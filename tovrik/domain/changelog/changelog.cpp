/*
 * Turns change data into its stored JSON text and back, decides which changes a history filter
 * lets through, and copies entries with some fields replaced. Decoding hands each member to
 * ChangeValue::fromJson. The filter test settles all, deletion and creation itself and takes the
 * field names for the other filters from changelogFilterFields.
 */
#include "tovrik/domain/changelog/changelog.h"

#include "foundation/ordered_json.h"

#include <algorithm>

namespace tovrik {

QString encodeChangeData(const ChangeData &data)
{
    return foundation::toCompactString(jsonValue(data));
}

foundation::Either<QString, ChangeData> decodeChangeData(const QString &text)
{
    ORDOVA_TRY(const Json json, foundation::parseJson(text.toUtf8()));
    // Valid JSON of another kind, such as "[]", parses without error and is turned away here; "{}"
    // passes and gives empty data.
    if (!json.is_object())
        return foundation::Left(QStringLiteral("Change data is not a JSON object"));
    ChangeData data;
    for (const auto &[key, value] : json.items()) {
        // One unreadable member fails the whole text, so a caller never gets part of the changes.
        ORDOVA_TRY(ChangeValue change, ChangeValue::fromJson(value));
        data.insert(QString::fromStdString(key), std::move(change));
    }
    return foundation::Right(std::move(data));
}

QStringList changelogFilterFields(ChangelogFilterType filter)
{
    switch (filter) {
    case ChangelogFilterType::all:
        // An empty list means no restriction. Searching it would match nothing, which is why
        // changeDataPassesFilter answers for this filter before it looks at fields.
        return {};
    case ChangelogFilterType::deletion:
    case ChangelogFilterType::creation:
        return {QStringLiteral("name")};
    case ChangelogFilterType::location:
        return {QStringLiteral("locationId")};
    case ChangelogFilterType::type:
        return {QStringLiteral("typeId")};
    case ChangelogFilterType::tags:
        return {QStringLiteral("tags")};
    case ChangelogFilterType::count:
        return {QStringLiteral("count")};
    case ChangelogFilterType::verification:
        return {QStringLiteral("lastCheckinDatetime")};
    case ChangelogFilterType::expiration:
        return {QStringLiteral("expirationDate")};
    case ChangelogFilterType::other:
        break;
    }
    return {QStringLiteral("name"), QStringLiteral("description"), QStringLiteral("itemId"), QStringLiteral("instancesType")};
}

bool changeDataPassesFilter(const ChangeData &data, ChangelogFilterType filter)
{
    if (filter == ChangelogFilterType::all)
        return true;
    if (filter == ChangelogFilterType::deletion || filter == ChangelogFilterType::creation) {
        if (!data.contains(QStringLiteral("name")))
            return false;
        const ChangeValue name = data.value(QStringLiteral("name"));
        // A name going from "Drill" to none passes deletion, and none to "Drill" passes creation.
        // A rename from "A" to "B" has both values and passes neither.
        return filter == ChangelogFilterType::deletion ? name.oldValue && !name.newValue : !name.oldValue;
    }
    const QStringList fields = changelogFilterFields(filter);
    return std::any_of(fields.cbegin(), fields.cend(), [&data](const QString &field) { return data.contains(field); });
}

// A field not given keeps its present value, updatedAt included, so a caller that wants a new time
// must give it. For userId and userName, giving an empty optional clears the field, which differs
// from not giving it.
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
