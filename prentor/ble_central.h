#pragma once

#include "foundation/stream.h"
#include "foundation/unit.h"
#include "prentor/ble_device.h"

#include <QFuture>

#include <chrono>
#include <memory>

namespace prentor {

class BleLink;

// The Bluetooth Low Energy central: adapter, scans and connections. QtCore only, so that the
// printer client and the application can be tested over a fake. Used on one thread.
class BleCentral {
public:
    virtual ~BleCentral() = default;

    // Whether this device supports Bluetooth Low Energy; may fail.
    virtual QFuture<bool> isSupported() = 0;

    // The adapter state now.
    virtual BleAdapterState adapterState() const = 0;
    // The current state first, then every change.
    virtual foundation::Stream<BleAdapterState> adapterStateStream() const = 0;

    // The devices of the current scan, one entry per id; a new listener first gets the latest
    // list. Scan failures arrive as errors.
    virtual foundation::Stream<BleScanResults> scanResults() const = 0;
    // Starts a scan that ends by itself after `timeout`; finishes once it runs, fails when it
    // cannot start. A running scan is ended first.
    virtual QFuture<void> startScan(std::chrono::milliseconds timeout) = 0;
    // Starts a scan without a limit that drops devices not seen for 5 seconds.
    virtual QFuture<void> startContinuousScan() = 0;
    // Ends the running scan, if any.
    virtual void stopScan() = 0;
    virtual bool isScanning() const = 0;
    // Fires whenever a scan ends (by its limit, by stopScan or by a newer scan).
    virtual foundation::Stream<foundation::Unit> scanEnded() const = 0;

    // A link to the device with `id` that a scan reported; fails when it cannot be made.
    virtual QFuture<std::shared_ptr<BleLink>> connect(const QString &id) = 0;
};

} // namespace prentor
