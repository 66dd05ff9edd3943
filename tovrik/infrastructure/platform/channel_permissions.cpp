#include "tovrik/infrastructure/platform/channel_permissions.h"

namespace tovrik {

namespace {

PermissionStatus statusOf(const engine::Value &value)
{
    const QString text = value.asText() ? *value.asText() : QString();
    if (text == u"granted")
        return PermissionStatus::granted;
    if (text == u"permanentlyDenied")
        return PermissionStatus::permanentlyDenied;
    if (text == u"restricted")
        return PermissionStatus::restricted;
    if (text == u"limited")
        return PermissionStatus::limited;
    if (text == u"provisional")
        return PermissionStatus::provisional;
    return PermissionStatus::denied;
}

} // namespace

ChannelPermissions::ChannelPermissions(engine::AppMessenger &messenger)
    : m_channel(messenger, QStringLiteral("ordova/permissions"))
{
}

QString ChannelPermissions::permissionName(Permission permission)
{
    switch (permission) {
    case Permission::bluetoothScan: return QStringLiteral("bluetoothScan");
    case Permission::bluetoothConnect: return QStringLiteral("bluetoothConnect");
    case Permission::locationWhenInUse: return QStringLiteral("locationWhenInUse");
    }
    return {};
}

QFuture<PermissionStatus> ChannelPermissions::status(Permission permission)
{
    return m_channel
        .invoke(QStringLiteral("checkStatus"), engine::ValueMap{{QStringLiteral("permission"), permissionName(permission)}})
        .then(QtFuture::Launch::Sync, [](const engine::Value &answer) { return statusOf(answer); });
}

QFuture<QMap<Permission, PermissionStatus>> ChannelPermissions::request(const QList<Permission> &permissions)
{
    engine::ValueList names;
    for (Permission permission : permissions)
        names.emplace_back(permissionName(permission));
    return m_channel.invoke(QStringLiteral("request"), engine::ValueMap{{QStringLiteral("permissions"), std::move(names)}})
        .then(QtFuture::Launch::Sync, [permissions](const engine::Value &answer) {
            // A permission the platform does not answer for counts as refused.
            QMap<Permission, PermissionStatus> statuses;
            for (Permission permission : permissions)
                statuses.insert(permission, statusOf(answer[permissionName(permission)]));
            return statuses;
        });
}

QFuture<bool> ChannelPermissions::openAppSettings()
{
    return m_channel.invoke(QStringLiteral("openAppSettings")).then(QtFuture::Launch::Sync, [](const engine::Value &answer) {
        return answer.asBool() && *answer.asBool();
    });
}

} // namespace tovrik
