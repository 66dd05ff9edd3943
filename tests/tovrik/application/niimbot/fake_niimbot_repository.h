/*
 * Lets a test play the printer's side: it pushes values into the subjects and controllers, and
 * reads counters and lists to see what was asked of the repository. A connection can succeed at
 * once, fail at once or stay pending until settleConnect ends it. Success and disconnection are
 * announced through connectionFlag, while the reconnection status is a separate subject that no
 * call here changes, so a test must move the two itself.
 */
#pragma once

#include "tovrik/domain/errors/ble_error.h"
#include "tovrik/domain/repositories/niimbot_repository.h"

#include "foundation/futures.h"
#include "foundation/stream_controller.h"

#include <QImage>
#include <QPromise>

#include <functional>
#include <memory>

namespace testsupport {

// The label-printer repository as the holders and screens see it, driven by the test: the adapter,
// the permissions' answer, the scans (hot controllers the test adds lists to), connecting (at once,
// or held until the test settles it), disconnecting and printing (recorded; a label can fail).
class FakeNiimbotRepository final : public tovrik::NiimbotRepository {
public:
    QFuture<bool> isBluetoothSupported() override { return foundation::readyFuture(supported); }
    foundation::Stream<bool> bluetoothStateStream() override { return adapterOn.stream(); }
    QFuture<bool> requestPermissions() override
    {
        ++permissionRequests;
        return foundation::readyFuture(permissionsGranted);
    }
    QFuture<void> enableBluetooth() override
    {
        ++settingsOpened;
        return QtFuture::makeReadyFuture();
    }

    // Each kind of scan has its own controller, so a test can fail or close one while the others
    // keep running.
    foundation::Stream<QList<tovrik::NiimbotDevice>> scanForDevices() override { return timedScan.stream(); }
    foundation::Stream<QList<tovrik::NiimbotDevice>> watchNearbyDevices() override { return nearby.stream(); }
    foundation::Stream<QList<tovrik::NiimbotDevice>> watchAllNearbyBleDevices() override { return all.stream(); }

    QFuture<void> connect(const QString &deviceId) override
    {
        connectCalls << deviceId;
        // Checked before connectFailure, which is therefore ignored while connections are held;
        // the failure is then given to settleConnect.
        if (holdConnect) {
            // Only one connection can be held at a time. A second call replaces the promise, and
            // Qt cancels the future of a promise destroyed unfinished.
            pendingConnect = std::make_shared<QPromise<void>>();
            pendingConnect->start();
            return pendingConnect->future();
        }
        // A failure leaves connectionFlag as it was, so listeners of the connection state hear
        // nothing about it.
        if (connectFailure)
            return foundation::failedFuture<void>(connectFailure);
        connectionFlag.add(true);
        return QtFuture::makeReadyFuture();
    }
    // Settles a held connection: connected, or failed with `error`.
    void settleConnect(std::exception_ptr error = nullptr)
    {
        // Needs a connect call made while holdConnect was set, since the pending promise is used
        // without a check.
        if (error) {
            pendingConnect->setException(error);
        } else {
            // Raised before the promise finishes, so whoever waits on the future finds the link
            // already up.
            connectionFlag.add(true);
        }
        // Needed after an exception as well: setException only stores the error, and the future is
        // not finished until this call.
        pendingConnect->finish();
        pendingConnect.reset();
    }
    QFuture<void> disconnect() override
    {
        ++disconnectCalls;
        // The attempt is counted even when it fails, and the flag then stays up because the link
        // is still there.
        if (disconnectFails)
            return foundation::failedFuture<void>(std::runtime_error("link busy"));
        connectionFlag.add(false);
        return QtFuture::makeReadyFuture();
    }
    foundation::Stream<bool> connectionStateStream() override { return connectionFlag.stream(); }
    foundation::Stream<tovrik::AutoReconnectStatus> autoReconnectStateStream() override { return status.stream(); }

    // These do nothing; a test imitates the automatic reconnection by adding to status.
    void setupAutoReconnectFromStream(const foundation::Stream<std::optional<QString>> &) override {}
    void enableAutoReconnect(const QString &) override {}
    void disableAutoReconnect() override {}
    void resetAutoReconnect() override { ++resets; }

    tovrik::NiimbotPrintHead printHead() const override { return head; }

    QFuture<void> printLabel(const QString &itemId, tovrik::LabelSize size, const QImage &label) override
    {
        // Runs before the label is recorded, so a callback that reads printed sees only the
        // earlier labels.
        if (onLabel)
            onLabel();
        printed << itemId;
        labelSizes << label.size();
        Q_UNUSED(size);
        // The label is already in the list, which makes the count 1-based. With failAtLabel 2, the
        // first call sees size 1 and passes, the second fails but stays in printed, and a third
        // would pass again. Zero never matches, as the size is at least 1.
        if (failAtLabel == printed.size())
            return foundation::failedFuture<void>(labelFailure ? labelFailure : std::make_exception_ptr(tovrik::BlePrinterNotConnectedError()));
        return QtFuture::makeReadyFuture();
    }

    void dispose() override {}

    tovrik::NiimbotPrintHead head;
    bool supported = true;
    bool permissionsGranted = true;
    int permissionRequests = 0;
    int settingsOpened = 0;
    foundation::ValueSubject<bool> adapterOn{true};
    foundation::StreamController<QList<tovrik::NiimbotDevice>> timedScan;
    foundation::StreamController<QList<tovrik::NiimbotDevice>> nearby;
    foundation::StreamController<QList<tovrik::NiimbotDevice>> all;

    QStringList connectCalls;
    bool holdConnect = false;
    std::shared_ptr<QPromise<void>> pendingConnect;
    std::exception_ptr connectFailure;
    int disconnectCalls = 0;
    bool disconnectFails = false;
    foundation::ValueSubject<bool> connectionFlag{false};
    foundation::ValueSubject<tovrik::AutoReconnectStatus> status{tovrik::AutoReconnectStatus::disabled};
    int resets = 0;

    QStringList printed;
    QList<QSize> labelSizes;
    int failAtLabel = 0; // 1-based; 0: none fails
    std::function<void()> onLabel; // called as each label arrives
    // When null, a failing label reports BlePrinterNotConnectedError.
    std::exception_ptr labelFailure;
};

// Fills the fields by position. The id and the name are both strings, so swapping them would still
// compile.
inline tovrik::NiimbotDevice printer(const QString &id, const QString &name, int rssi = -60)
{
    return tovrik::NiimbotDevice{id, name, rssi, false};
}

} // namespace testsupport
