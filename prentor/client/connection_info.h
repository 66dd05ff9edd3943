#pragma once

#include "prentor/ble_device.h"

#include <QString>

namespace prentor {

// The outcome of a connection, as the printer's Connect answer gives it.
enum class ConnectResult { disconnect = 0, connected = 1, failed = 2 };

QString connectResultName(ConnectResult result);
// The Connect answer's byte; unknown bytes count as failed.
ConnectResult connectResultFromByte(int value);

// The payload of the "connected" channel.
struct ConnectionInfo {
    BleDevice device;
    ConnectResult result = ConnectResult::disconnect;

    // "ConnectionInfo(device: <name> (<id>), result: <result>)"
    QString toString() const;

    friend bool operator==(const ConnectionInfo &, const ConnectionInfo &) = default;
};

} // namespace prentor
