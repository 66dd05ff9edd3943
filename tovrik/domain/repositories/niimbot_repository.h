#pragma once

#include "tovrik/domain/printing/niimbot_print_head.h"
#include "tovrik/domain/states/feature_enums.h"
#include "tovrik/domain/states/niimbot_device.h"
#include "tovrik/domain/states/printing_enums.h"

#include "foundation/stream.h"

#include <QFuture>
#include <QList>

#include <optional>

class QImage;

namespace tovrik {

// The one gateway to a label printer of the NIIMBOT family: Bluetooth availability and
// permissions, scans for printers, connecting and disconnecting, the connection flag, printing one
// label, and the automatic reconnection to the last printer connected by hand. Everything runs on
// the user-interface thread. Failures are BleError exceptions (failed futures, stream errors).
class NiimbotRepository {
public:
    virtual ~NiimbotRepository() = default;

    // Whether the device supports Bluetooth Low Energy; false on any failure.
    virtual QFuture<bool> isBluetoothSupported() = 0;
    // True while the adapter is on, the current state first; repeats suppressed.
    virtual foundation::Stream<bool> bluetoothStateStream() = 0;
    // Asks for the scan, connect and location permissions; true only when all are given. Never fails.
    virtual QFuture<bool> requestPermissions() = 0;
    // Opens the system's settings page of the application. Never fails.
    virtual QFuture<void> enableBluetooth() = 0;

    // A 15-second scan for printers: the printers seen so far after every scan report; ends with
    // the scan. Errors are BleScanFailedError; only a scan that cannot start also ends the stream.
    virtual foundation::Stream<QList<NiimbotDevice>> scanForDevices() = 0;
    // A continuous scan: the printers the scan sees now, after every report; it runs until the
    // listener cancels.
    virtual foundation::Stream<QList<NiimbotDevice>> watchNearbyDevices() = 0;
    // Every nearby device the running scan (of watchNearbyDevices) sees; starts no scan itself.
    virtual foundation::Stream<QList<NiimbotDevice>> watchAllNearbyBleDevices() = 0;

    // Connects to the printer with that identifier; fails with a BleError.
    virtual QFuture<void> connect(const QString &deviceId) = 0;
    // Disconnects. Never fails.
    virtual QFuture<void> disconnect() = 0;
    // The connection flag: true while a printer is connected, the latest value first.
    virtual foundation::Stream<bool> connectionStateStream() = 0;
    // The automatic reconnection's status, the latest value first.
    virtual foundation::Stream<AutoReconnectStatus> autoReconnectStateStream() = 0;

    // Binds the automatic reconnection to a source of target identifiers (none: switched off).
    virtual void setupAutoReconnectFromStream(const foundation::Stream<std::optional<QString>> &source) = 0;
    virtual void enableAutoReconnect(const QString &deviceId) = 0;
    virtual void disableAutoReconnect() = 0;
    // Starts again from the first attempt (when a target is set).
    virtual void resetAutoReconnect() = 0;

    // The printhead the connected printer's labels are drawn for (a 384-dot, 203 dpi head when
    // the printer's model is not known).
    virtual NiimbotPrintHead printHead() const = 0;

    // Prints one label of `size` for the item code `itemId`: `label` is its picture drawn for
    // `printHead()`, which the printer's side turns when the label runs sideways. Fails with
    // BlePrinterNotConnectedError while no printer is connected (or when the link is lost).
    virtual QFuture<void> printLabel(const QString &itemId, LabelSize size, const QImage &label) = 0;

    // Ends all subscriptions, timers and streams.
    virtual void dispose() = 0;
};

using NiimbotRepositoryPtr = std::shared_ptr<NiimbotRepository>;

} // namespace tovrik
