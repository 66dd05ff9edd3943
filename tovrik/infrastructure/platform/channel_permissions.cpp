/*
 * Turns permission questions into method calls on a platform channel and the answers back into
 * enum values. Permissions go out by value name, and statuses come back the same way. Nothing here
 * catches a failed call, so a PlatformException or MissingPluginException reaches the caller
 * through the future.
 */
#include "tovrik/infrastructure/platform/channel_permissions.h"

namespace tovrik {

namespace {

// An answer that is not text, such as a null, becomes an empty name that matches no status, so it
// too ends as denied.
PermissionStatus statusOf(const engine::Value &value)
{
    // A status the platform has no name for counts as refused.
    const QString text = value.asText() ? *value.asText() : QString();
    return enumFromName<PermissionStatus>(text).value_or(PermissionStatus::denied);
}

} // namespace

ChannelPermissions::ChannelPermissions(engine::AppMessenger &messenger)
    : m_channel(messenger, QStringLiteral("ordova/permissions"))
{
}

QFuture<PermissionStatus> ChannelPermissions::status(Permission permission)
{
    return m_channel
        .invoke(QStringLiteral("checkStatus"), engine::ValueMap{{QStringLiteral("permission"), enumName(permission)}})
        .then(QtFuture::Launch::Sync, [](const engine::Value &answer) { return statusOf(answer); });
}

QFuture<QMap<Permission, PermissionStatus>> ChannelPermissions::request(const QList<Permission> &permissions)
{
    engine::ValueList names;
    for (Permission permission : permissions)
        names.emplace_back(enumName(permission));
    // The lambda keeps its own copy of the list because the reply can arrive after the caller's
    // list is gone. A permission listed twice is sent twice but gives one map entry.
    return m_channel.invoke(QStringLiteral("request"), engine::ValueMap{{QStringLiteral("permissions"), std::move(names)}})
        .then(QtFuture::Launch::Sync, [permissions](const engine::Value &answer) {
            // A permission the platform does not answer for counts as refused.
            QMap<Permission, PermissionStatus> statuses;
            for (Permission permission : permissions)
                statuses.insert(permission, statusOf(answer[enumName(permission)]));
            return statuses;
        });
}

QFuture<bool> ChannelPermissions::openAppSettings()
{
    // Only a boolean true counts as opened; an answer of another type gives false.
    return m_channel.invoke(QStringLiteral("openAppSettings")).then(QtFuture::Launch::Sync, [](const engine::Value &answer) {
        return answer.asBool() && *answer.asBool();
    });
}

} // namespace tovrik
