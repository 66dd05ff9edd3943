/*
 * Implements the Permissions interface over a single PlatformChannel. That channel is the only
 * state, so a status is asked for anew with each call and nothing is remembered between calls.
 */
#pragma once

#include "tovrik/infrastructure/platform/permissions.h"
#include "tovrik/infrastructure/platform/platform_channel.h"

namespace tovrik {

// The permission requests behind the channel "ordova/permissions".
class ChannelPermissions final : public Permissions {
public:
    explicit ChannelPermissions(engine::AppMessenger &messenger);

    QFuture<PermissionStatus> status(Permission permission) override;
    QFuture<QMap<Permission, PermissionStatus>> request(const QList<Permission> &permissions) override;
    QFuture<bool> openAppSettings() override;

private:
    PlatformChannel m_channel;
};

} // namespace tovrik
