#pragma once

#include <QList>
#include <QString>

namespace prentor {

// The adapter's power state as the central reports it. `unknown` is the undetermined state of a
// central that has not decided yet; only `on` counts as on.
enum class BleAdapterState { unknown, on, off, unavailable, unauthorized };

// The central's handle of a device: what connecting needs and what a listing shows.
struct BleDevice {
    QString id;
    QString name;

    friend bool operator==(const BleDevice &, const BleDevice &) = default;
};

// One device as the running scan sees it.
struct BleScanResult {
    BleDevice device;
    int rssi = 0;
    bool isConnected = false;

    friend bool operator==(const BleScanResult &, const BleScanResult &) = default;
};

using BleScanResults = QList<BleScanResult>;

} // namespace prentor
