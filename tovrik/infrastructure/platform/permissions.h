#pragma once

#include "tovrik/domain/value/enum_names.h"

#include <QFuture>
#include <QList>
#include <QMap>

#include <memory>

namespace tovrik {

// The permissions the application asks for (the label printer's Bluetooth).
ORDOVA_ENUM(Permission, bluetoothScan, bluetoothConnect, locationWhenInUse);

// The platform names each status by its value name.
ORDOVA_ENUM(PermissionStatus, granted, denied, permanentlyDenied, restricted, limited, provisional);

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
