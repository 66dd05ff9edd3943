#pragma once

#include <QFuture>
#include <QList>
#include <QMap>

#include <memory>

namespace tovrik {

// The permissions the application asks for (the label printer's Bluetooth).
enum class Permission { bluetoothScan, bluetoothConnect, locationWhenInUse };

enum class PermissionStatus { granted, denied, permanentlyDenied, restricted, limited, provisional };

// The platform's permission requests.
class Permissions {
public:
    virtual ~Permissions() = default;
    virtual QFuture<PermissionStatus> status(Permission permission) = 0;
    virtual QFuture<QMap<Permission, PermissionStatus>> request(const QList<Permission> &permissions) = 0;
    // Opens the system's settings page of the application; false when there is none.
    virtual QFuture<bool> openAppSettings() = 0;
};

using PermissionsPtr = std::shared_ptr<Permissions>;

} // namespace tovrik
