/*
 * Finds label printers over Bluetooth, connects to one, prints on it and reconnects when its link
 * drops. Scans run on m_central, while connecting and printing go through m_client.
 * m_connectedDevice records the current printer, and m_disconnecting marks a link loss that was
 * asked for. An unexpected loss enters a loop: scheduleReconnect() waits, reconnectScan() looks
 * for the target, reconnectTo() connects, and a failure goes back to scheduleReconnect() until the
 * attempts run out. Most answers are handled on m_context, but the ends of scans are heard
 * directly.
 */
#include "tovrik/infrastructure/niimbot/niimbot_repository_impl.h"

#include "foundation/on_settled.h"
#include "tovrik/domain/errors/ble_error.h"
#include "tovrik/domain/printing/label_size_spec.h"

#include "foundation/futures.h"
#include "prentor/ble_central.h"
#include "prentor/client/niimbot_bluetooth_client.h"
#include "prentor/printer_error.h"
#include "prentor/printer_models.h"

#include <QPromise>

namespace tovrik {

namespace {

using Devices = QList<NiimbotDevice>;

// The rssi and connected state belong to the scan report, not the device, so they are as old as
// that report.
NiimbotDevice deviceOf(const prentor::BleScanResult &result)
{
    return NiimbotDevice{result.device.id, result.device.name, result.rssi, result.isConnected};
}

bool isPrinter(const prentor::BleScanResult &result) { return prentor::isNiimbotPrinterName(result.device.name); }

// The printers of one scan report, one per id in report order (a later entry of an id wins).
Devices printersOf(const prentor::BleScanResults &results)
{
    Devices printers;
    for (const prentor::BleScanResult &result : results) {
        if (!isPrinter(result))
            continue;
        // Replacing in place keeps the order: A, B and then A with a new rssi gives the newer A
        // followed by B.
        const auto same = std::find_if(printers.begin(), printers.end(), [&](const NiimbotDevice &d) { return d.id == result.device.id; });
        if (same != printers.end())
            *same = deviceOf(result);
        else
            printers.append(deviceOf(result));
    }
    return printers;
}

// Listeners of the scan streams get this one error whatever went wrong; the cause is logged beside
// each use.
std::exception_ptr scanFailed() { return std::make_exception_ptr(BleScanFailedError()); }

// Calls `work` and answers its future; what it throws at once fails the future.
template <typename T, typename Work>
QFuture<T> guarded(Work work)
{
    // Without this, a call that throws before returning its future would skip the handlers that
    // log the failure and turn it into an answer.
    try {
        return work();
    } catch (...) {
        return foundation::failedFuture<T>(std::current_exception());
    }
}

} // namespace

// The client takes copies of central and timers before these are moved into their own members.
// Members are initialised in the order of their declaration, so m_client has to stay declared
// ahead of m_central and m_timers.
NiimbotRepositoryImpl::NiimbotRepositoryImpl(foundation::LoggerPtr logger, std::shared_ptr<prentor::BleCentral> central,
                                             PermissionsPtr permissions, foundation::TimersPtr timers)
    : m_client(std::make_unique<prentor::NiimbotBluetoothClient>(central, timers)), m_logger(std::move(logger)),
      m_central(std::move(central)), m_permissions(std::move(permissions)), m_timers(std::move(timers))
{
    // A link lost under the client (or silent for two heartbeats) is a dropped printer.
    m_clientDisconnected = m_client->onDisconnected().listen(&m_context, [this](const foundation::Unit &) { linkDropped(); });
}

// dispose() leaves the listener on the client's disconnections in place, so it is cancelled
// separately here.
NiimbotRepositoryImpl::~NiimbotRepositoryImpl()
{
    dispose();
    m_clientDisconnected.cancel();
}

// --- Support, adapter and permissions ---------------------------------------------------------

QFuture<bool> NiimbotRepositoryImpl::isBluetoothSupported()
{
    m_logger->debug(QStringLiteral("NiimbotRepository.isBluetoothSupported()"));
    const foundation::LoggerPtr logger = m_logger;
    // The handler takes the future instead of its value so that a failure can be caught here; the
    // caller then gets false and no exception.
    return foundation::onSettled(guarded<bool>([this] { return m_central->isSupported(); }), &m_context, [logger](QFuture<bool> answered) {
        try {
            const bool supported = answered.result();
            logger->debug(QStringLiteral("NiimbotRepository.isBluetoothSupported: ") + QLatin1String(supported ? "true" : "false"));
            return supported;
        } catch (...) {
            logger->warning(QStringLiteral("NiimbotRepository.isBluetoothSupported: false"), std::current_exception());
            return false;
        }
    });
}

foundation::Stream<bool> NiimbotRepositoryImpl::bluetoothStateStream()
{
    // The mapping comes before distinct(), so booleans are compared: adapter states other than on
    // all count as false.
    return m_central->adapterStateStream().map([](const prentor::BleAdapterState &state) { return state == prentor::BleAdapterState::on; }).distinct();
}

// Asks for scan, connect and location in turn. A denied answer does not end the chain, so the
// later requests are still made, and the three answers are judged together at the end.
QFuture<bool> NiimbotRepositoryImpl::requestPermissions()
{
    m_logger->debug(QStringLiteral("NiimbotRepository.requestPermissions()"));
    const foundation::LoggerPtr logger = m_logger;
    const PermissionsPtr permissions = m_permissions;
    // A permission that the answer does not mention counts as denied.
    const auto ask = [permissions](Permission permission) {
        return guarded<PermissionStatus>([permissions, permission] {
            return permissions->request({permission}).then(QtFuture::Launch::Sync, [permission](const QMap<Permission, PermissionStatus> &answer) {
                return answer.value(permission, PermissionStatus::denied);
            });
        });
    };
    // Each request is answered before the next is made.
    auto statuses = std::make_shared<QList<PermissionStatus>>();
    // The handler returns a future of its own, so unwrap() is needed to wait for the inner request
    // and not merely for the handler.
    const QFuture<PermissionStatus> connectAsked = foundation::onSettled(ask(Permission::bluetoothScan), &m_context, [ask, statuses](PermissionStatus scan) {
            statuses->append(scan);
            return ask(Permission::bluetoothConnect);
        })
        .unwrap();
    // The order of the appends matters: index 0 holds the scan answer and index 1 the connect
    // answer when they are judged below. The location answer is not stored, as it arrives as the
    // last future's result.
    const QFuture<PermissionStatus> locationAsked = foundation::onSettled(connectAsked, &m_context, [ask, statuses](PermissionStatus connect) {
            statuses->append(connect);
            return ask(Permission::locationWhenInUse);
        })
        .unwrap();
    return foundation::onSettled(locationAsked, &m_context, [logger, statuses](QFuture<PermissionStatus> location) {
            try {
                // Must stay inside the try: a failed request surfaces here as an exception and
                // makes the answer false.
                const PermissionStatus where = location.result();
                // Location may also be limited: granted, granted, limited gives true, while
                // granted, denied, granted gives false.
                const bool granted = statuses->value(0) == PermissionStatus::granted && statuses->value(1) == PermissionStatus::granted &&
                                     (where == PermissionStatus::granted || where == PermissionStatus::limited);
                logger->debug(QStringLiteral("NiimbotRepository.requestPermissions (Android): ") + QLatin1String(granted ? "true" : "false"));
                return granted;
            } catch (...) {
                logger->error(QStringLiteral("NiimbotRepository.requestPermissions FAILED"), std::current_exception());
                return false;
            }
        });
}

// Opens the application's settings page and does not switch the adapter on itself. A false answer
// is thrown within the handler so that it shares the warning with real failures. The returned
// future finishes normally in both cases, so its end does not mean that Bluetooth is on.
QFuture<void> NiimbotRepositoryImpl::enableBluetooth()
{
    m_logger->debug(QStringLiteral("NiimbotRepository.enableBluetooth()"));
    const foundation::LoggerPtr logger = m_logger;
    const PermissionsPtr permissions = m_permissions;
    return foundation::onSettled(guarded<bool>([permissions] { return permissions->openAppSettings(); }), &m_context, [logger](QFuture<bool> opened) {
        try {
            // A platform without such a page (the desktop) answers false.
            if (!opened.result())
                throw std::runtime_error("the platform has no settings page of the application");
            logger->debug(QStringLiteral("NiimbotRepository.enableBluetooth: opened app settings"));
        } catch (...) {
            logger->warning(QStringLiteral("NiimbotRepository.enableBluetooth FAILED"), std::current_exception());
        }
    });
}

// --- Scans ------------------------------------------------------------------------------------

foundation::Stream<QList<NiimbotDevice>> NiimbotRepositoryImpl::scanForDevices()
{
    // The lambda below takes copies of the shared pointers. It sets up one scan with its own Scan
    // state and returns the function that undoes the subscriptions.
    const foundation::LoggerPtr logger = m_logger;
    const std::shared_ptr<prentor::BleCentral> central = m_central;
    QObject *context = &m_context;
    return foundation::Stream<Devices>([logger, central, context](const foundation::StreamSink<Devices> &sink) -> std::function<void()> {
        logger->debug(QStringLiteral("NiimbotRepository.scanForDevices()"));
        struct Scan {
            Devices found;
            foundation::Subscription results;
            foundation::Subscription ended;
            // Set once our scan runs: an end reported before that is the end of the scan ours replaced.
            bool running = false;
        };
        // Shared because the listeners, the start handler and the returned stop function all need
        // the same list, subscriptions and running flag after this lambda has returned.
        auto scan = std::make_shared<Scan>();
        // Ends the listening alone. No stopScan() is called, so a timed scan cancelled early is
        // left to its own duration.
        const auto stop = [scan] {
            scan->results.cancel();
            scan->ended.cancel();
        };
        // Both listeners are attached before the scan is started, so a report or an end that comes
        // at once is not missed.
        scan->results = central->scanResults().listen(
            context,
            [logger, scan, sink](const prentor::BleScanResults &results) {
                logger->info(QStringLiteral("RAW SCAN RESULTS: %1 devices").arg(results.size()));
                // Printers gather over the whole scan: a first report with A and a second with B
                // emit A and then A, B. One that is absent from a later report stays in the list.
                for (const NiimbotDevice &printer : printersOf(results)) {
                    const auto same = std::find_if(scan->found.begin(), scan->found.end(), [&](const NiimbotDevice &d) { return d.id == printer.id; });
                    if (same != scan->found.end())
                        *same = printer;
                    else
                        scan->found.append(printer);
                }
                sink.add(scan->found);
            },
            [logger, sink](const foundation::StreamError &error) {
                // An error during the scan is passed on without closing the stream; the end of the
                // scan or a failed start does that.
                logger->error(QStringLiteral("Scan error"), error.error);
                sink.addError(scanFailed());
            });
        // Heard as it happens (no queue): the end of a scan that ours replaced comes while ours
        // starts, before it runs, and is no end of ours.
        scan->ended = central->scanEnded().listen(nullptr, [logger, scan, sink, stop](const foundation::Unit &) {
            if (!scan->running)
                return;
            logger->debug(QStringLiteral("Scan completed, found %1 NIIMBOT devices").arg(scan->found.size()));
            // Unsubscribed before closing, so no later report is added to a closed sink.
            stop();
            sink.close();
        });
        logger->debug(QStringLiteral("Starting %1-second BLE scan...").arg(timedScanDuration.count()));
        foundation::onSettled(guarded<void>([central] { return central->startScan(timedScanDuration); }), context, [logger, scan, sink, stop](QFuture<void> started) {
                      try {
                          started.waitForFinished();
                          // From here on an end of scan counts as ours. It is set only after the
                          // start has succeeded, because waitForFinished() rethrows a failure.
                          scan->running = true;
                      } catch (...) {
                          logger->error(QStringLiteral("startScan failed"), std::current_exception());
                          // The listeners go first, then the error is sent and the sink closed, so
                          // the error is the last thing the listener hears before the end.
                          stop();
                          sink.addError(scanFailed());
                          sink.close();
                      }
                  });
        return stop;
    });
}

// Runs without a time limit and, unlike scanForDevices(), does not gather: each report replaces
// the one before, so a printer missing from the newest report drops out of the list.
foundation::Stream<QList<NiimbotDevice>> NiimbotRepositoryImpl::watchNearbyDevices()
{
    const foundation::LoggerPtr logger = m_logger;
    const std::shared_ptr<prentor::BleCentral> central = m_central;
    QObject *context = &m_context;
    return foundation::Stream<Devices>([logger, central, context](const foundation::StreamSink<Devices> &sink) -> std::function<void()> {
        logger->debug(QStringLiteral("NiimbotRepository.watchNearbyDevices()"));
        struct Watch {
            foundation::Subscription results;
            foundation::Subscription ended;
            bool running = false;
        };
        auto watch = std::make_shared<Watch>();
        watch->results = central->scanResults().listen(
            context, [sink](const prentor::BleScanResults &results) { sink.add(printersOf(results)); },
            [logger, sink](const foundation::StreamError &error) {
                logger->error(QStringLiteral("watchNearbyDevices scan error"), error.error);
                sink.addError(scanFailed());
            });
        // Another scan (an automatic reconnection's) replacing this one ends the output; heard as
        // it happens, like the timed scan's end.
        watch->ended = central->scanEnded().listen(nullptr, [watch, sink](const foundation::Unit &) {
            if (!watch->running)
                return;
            // Cancelling without stopScan() matters here: the scan now running belongs to someone
            // else and has to go on.
            watch->results.cancel();
            watch->ended.cancel();
            sink.close();
        });
        logger->debug(QStringLiteral("Starting continuous BLE scan (no timeout)..."));
        foundation::onSettled(guarded<void>([central] { return central->startContinuousScan(); }), context, [logger, watch, sink](QFuture<void> started) {
            try {
                started.waitForFinished();
                watch->running = true;
            } catch (...) {
                logger->error(QStringLiteral("watchNearbyDevices startScan failed"), std::current_exception());
                watch->results.cancel();
                watch->ended.cancel();
                sink.addError(scanFailed());
                sink.close();
            }
        });
        return [logger, central, watch] {
            logger->debug(QStringLiteral("watchNearbyDevices cancelled, stopping scan"));
            // The listeners are cancelled before the scan is stopped, or the end caused here would
            // be heard at once and close the sink in the middle of a cancellation.
            watch->results.cancel();
            watch->ended.cancel();
            if (watch->running)
                central->stopScan();
        };
    });
}

// Starts and stops no scan: it passes on the reports of whatever scan is running on the central,
// so with none running it has nothing to emit.
foundation::Stream<QList<NiimbotDevice>> NiimbotRepositoryImpl::watchAllNearbyBleDevices()
{
    const foundation::LoggerPtr logger = m_logger;
    const std::shared_ptr<prentor::BleCentral> central = m_central;
    QObject *context = &m_context;
    return foundation::Stream<Devices>([logger, central, context](const foundation::StreamSink<Devices> &sink) -> std::function<void()> {
        logger->debug(QStringLiteral("NiimbotRepository.watchAllNearbyBleDevices()"));
        const foundation::Subscription results = central->scanResults().listen(
            context,
            [sink](const prentor::BleScanResults &results) {
                // Every device that advertises a name: printers and whatever else is near.
                Devices devices;
                for (const prentor::BleScanResult &result : results) {
                    // Trimming is for the test alone; a name of blanks is skipped, while other
                    // names are passed on with their spaces.
                    if (!result.device.name.trimmed().isEmpty())
                        devices.append(deviceOf(result));
                }
                sink.add(devices);
            },
            [logger, sink](const foundation::StreamError &error) {
                logger->error(QStringLiteral("watchAllNearbyBleDevices scan error"), error.error);
                sink.addError(scanFailed());
            });
        return [logger, results] {
            logger->debug(QStringLiteral("watchAllNearbyBleDevices cancelled"));
            results.cancel();
        };
    });
}

// --- Connecting -------------------------------------------------------------------------------

QFuture<void> NiimbotRepositoryImpl::connect(const QString &deviceId)
{
    // Connecting goes in stages: list the devices in range, pick the one with this id, hand it to
    // the client and connect. A failure at any stage ends up in the last handler, which settles
    // the error type the caller sees.
    m_logger->debug(QStringLiteral("NiimbotRepository.connect(%1)").arg(deviceId));
    // Only a printer a scan lists now is connected to.
    QFuture<void> connecting =
        foundation::onSettled(guarded<QList<prentor::BleDevice>>([this] { return m_client->listDevices(connectListingDuration); }), &m_context, [this, deviceId](const QList<prentor::BleDevice> &listed) {
                      const auto device = std::find_if(listed.begin(), listed.end(), [&](const prentor::BleDevice &d) { return d.id == deviceId; });
                      // The id was not in the listing, so the attempt fails before the client's
                      // target or its present link is touched.
                      if (device == listed.end())
                          throw BleConnectionFailedError();
                      m_client->setTargetDevice(*device);
                      // A connected client first closes its link: that is no dropped printer.
                      m_disconnecting = m_client->isConnected();
                      // The device is copied into the handler because the iterator points into the
                      // listing, which may be gone when the connection is made.
                      return foundation::onSettled(m_client->connect(), &m_context, [this, found = *device](const prentor::ConnectionInfo &) {
                          // The rssi of 0 is a filler, not a measurement, since the listing entry
                          // is used for its id and name alone.
                          m_connectedDevice = NiimbotDevice{found.id, found.name, 0, true};
                          m_connectionFlag.add(true);
                      });
                  })
            .unwrap();
    const foundation::LoggerPtr logger = m_logger;
    return foundation::onSettled(connecting, &m_context, [logger](QFuture<void> done) {
        try {
            done.waitForFinished();
        } catch (...) {
            // Unwrapped first so that the check below sees the error itself. A BLE error of the
            // domain, such as the one thrown for an unlisted device, is kept; others become
            // BleConnectionFailedError.
            const std::exception_ptr error = foundation::unwrapException(std::current_exception());
            logger->error(QStringLiteral("NiimbotRepository.connect FAILED"), error);
            if (bleErrorOf(error))
                std::rethrow_exception(error);
            throw BleConnectionFailedError();
        }
    });
}

QFuture<void> NiimbotRepositoryImpl::disconnect()
{
    m_logger->debug(QStringLiteral("NiimbotRepository.disconnect()"));
    // Set before the client is asked, since the link's end may be reported while it disconnects;
    // linkDropped() would otherwise take it for a lost printer and start reconnecting.
    m_disconnecting = true;
    return foundation::onSettled(guarded<void>([this] { return m_client->disconnect(); }), &m_context, [this](QFuture<void> done) {
        try {
            done.waitForFinished();
            m_connectedDevice.reset();
            m_connectionFlag.add(false);
            m_logger->debug(QStringLiteral("NiimbotRepository.disconnect: SUCCESS"));
        } catch (...) {
            // A failed disconnect is logged and then treated as done: the printer is forgotten,
            // the flag goes to false and the caller's future does not fail.
            m_logger->error(QStringLiteral("NiimbotRepository.disconnect FAILED"), std::current_exception());
            m_connectedDevice.reset();
            m_connectionFlag.add(false);
        }
    });
}

// Sorts out the client's disconnect events: an expected one is swallowed, one without a connected
// printer is ignored, and the rest clear the connection and start the reconnect loop.
void NiimbotRepositoryImpl::linkDropped()
{
    if (m_disconnecting) {
        // The mark covers a single event, so the next loss counts as real unless it is set again.
        m_disconnecting = false;
        return;
    }
    if (!m_connectedDevice)
        return;
    m_logger->warning(QStringLiteral("NiimbotRepository: printer connection lost"));
    m_connectedDevice.reset();
    m_connectionFlag.add(false);
    // This also sets the attempts back to 0, so the first retry after a loss waits 2 seconds
    // whatever happened before.
    cancelReconnect();
    scheduleReconnect();
}

// --- Printing ---------------------------------------------------------------------------------

NiimbotPrintHead NiimbotRepositoryImpl::printHead() const
{
    // Falls back to a default model when the client has no model data, so callers get usable
    // dimensions without a connection.
    const prentor::PrinterModelMeta meta = m_client->modelMeta().value_or(prentor::fallbackModelMeta());
    return NiimbotPrintHead{.dots = meta.printheadPixels, .dotsPerInch = meta.dpi, .sideways = meta.printDirection == prentor::PrintDirection::left};
}

// The item id and the size go to the log; the client receives the image alone, so it must already
// be drawn for the print head.
QFuture<void> NiimbotRepositoryImpl::printLabel(const QString &itemId, LabelSize size, const QImage &label)
{
    m_logger->debug(QStringLiteral("NiimbotRepository.printLabel(itemId: %1, %2)").arg(itemId, labelSizeDisplayName(size)));
    if (!m_connectedDevice)
        return foundation::failedFuture<void>(BlePrinterNotConnectedError());
    // The image can be captured by reference because guarded() calls the lambda before it returns,
    // while the caller's image still exists.
    return foundation::onSettled(guarded<void>([this, &label] { return m_client->printLabel(label); }), &m_context, [](QFuture<void> done) {
        try {
            // Rethrows the client's failure. A missing connection is translated to the domain's
            // error, and other errors reach the caller unchanged.
            done.waitForFinished();
        } catch (const prentor::PrinterNotConnectedError &) {
            throw BlePrinterNotConnectedError();
        }
    });
}

// --- Automatic reconnection -------------------------------------------------------------------

void NiimbotRepositoryImpl::setupAutoReconnectFromStream(const foundation::Stream<std::optional<QString>> &source)
{
    // The earlier source is dropped first, so two streams never set the target in turns.
    m_targetSource.cancel();
    m_targetSource = source.listen(&m_context, [this](const std::optional<QString> &deviceId) {
        m_logger->debug(QStringLiteral("NiimbotRepository: lastConnectedDeviceId stream emitted: ") + deviceId.value_or(QStringLiteral("null")));
        if (deviceId)
            enableAutoReconnect(*deviceId);
        else
            disableAutoReconnect();
    });
}

// Makes this device the target and starts counting afresh. While a printer is connected nothing is
// scheduled, and the loop waits for linkDropped() to start it.
void NiimbotRepositoryImpl::enableAutoReconnect(const QString &deviceId)
{
    m_logger->debug(QStringLiteral("NiimbotRepository.enableAutoReconnect(%1)").arg(deviceId));
    m_targetId = deviceId;
    m_autoReconnectEnabled = true;
    m_attempts = 0;
    m_autoReconnectStatus.add(AutoReconnectStatus::idle);
    if (!m_connectedDevice) {
        m_logger->debug(QStringLiteral("NiimbotRepository: Not connected, starting immediate auto-reconnect"));
        scheduleReconnect();
    }
}

void NiimbotRepositoryImpl::disableAutoReconnect()
{
    m_logger->debug(QStringLiteral("NiimbotRepository.disableAutoReconnect()"));
    // The flag and the target are cleared before anything is cancelled, so that a callback still
    // on its way finds reconnection off. An existing connection is left alone.
    m_autoReconnectEnabled = false;
    m_targetId.reset();
    cancelReconnect();
    m_autoReconnectStatus.add(AutoReconnectStatus::disabled);
}

// Starts the series again with the shortest wait, also after the attempts ran out. Without an
// enabled target it merely cancels.
void NiimbotRepositoryImpl::resetAutoReconnect()
{
    m_logger->debug(QStringLiteral("NiimbotRepository.resetAutoReconnect()"));
    cancelReconnect();
    if (m_autoReconnectEnabled && m_targetId)
        scheduleReconnect();
}

// The loop may be waiting on the timer or in the middle of a scan, so both are cancelled. Zeroing
// the attempts means that a caller which schedules next begins a new series.
void NiimbotRepositoryImpl::cancelReconnect()
{
    m_retryTimer.cancel();
    m_retryTimer = {};
    m_reconnectScan.cancel();
    m_reconnectScan = {};
    m_attempts = 0;
}

void NiimbotRepositoryImpl::scheduleReconnect()
{
    // The failure handlers call this without checking, so a loop switched off in the meantime ends
    // here.
    if (!m_autoReconnectEnabled || !m_targetId)
        return;
    // The count is left at the limit, so further calls also end in failed until enabling, a reset
    // or a new connection sets it to 0.
    if (m_attempts >= maxReconnectAttempts) {
        m_logger->warning(QStringLiteral("NiimbotRepository: Max reconnect attempts reached"));
        m_retryTimer.cancel();
        m_retryTimer = {};
        m_autoReconnectStatus.add(AutoReconnectStatus::failed);
        return;
    }
    // 2, 4, 8 … 1,024 seconds.
    const std::chrono::seconds delay{qint64(1) << (m_attempts + 1)};
    // Raised after the delay is worked out: with 0 attempts made the shift is 1 and the wait 2
    // seconds, with 2 made the shift is 3 and the wait 8 seconds.
    ++m_attempts;
    m_logger->debug(QStringLiteral("NiimbotRepository: Auto-reconnect attempt %1, backoff %2s").arg(m_attempts).arg(delay.count()));
    m_autoReconnectStatus.add(AutoReconnectStatus::idle);
    // The old timer is cancelled before the new one is set, so at most one retry is pending.
    m_retryTimer.cancel();
    m_retryTimer = m_timers->singleShot(delay, &m_context, [this] { reconnectScan(); });
}

void NiimbotRepositoryImpl::reconnectScan()
{
    // Checked again because reconnection may have been switched off during the wait.
    if (!m_autoReconnectEnabled || !m_targetId)
        return;
    m_logger->debug(QStringLiteral("NiimbotRepository: Starting auto-reconnect scan"));
    m_autoReconnectStatus.add(AutoReconnectStatus::scanning);
    m_reconnectScan.cancel();
    m_reconnectScan = {};
    try {
        m_reconnectScan = scanForDevices().listen(
            &m_context,
            [this](const QList<NiimbotDevice> &devices) {
                // Compared with the target as it is when the report arrives, so a target changed
                // during the scan is respected. An empty target matches no device.
                const auto target = std::find_if(devices.begin(), devices.end(), [this](const NiimbotDevice &d) { return d.id == m_targetId; });
                if (target == devices.end())
                    return;
                // Copied before the subscription is cancelled, as the iterator points into the
                // list that the subscription delivered.
                const NiimbotDevice device = *target;
                m_logger->debug(QStringLiteral("NiimbotRepository: Found target device for auto-reconnect: ") + device.name);
                // Cancelled before connecting, so that later reports cannot start a second
                // connection and the end of the scan does not schedule a retry.
                m_reconnectScan.cancel();
                m_reconnectScan = {};
                reconnectTo(device);
            },
            [this](const foundation::StreamError &error) {
                m_logger->error(QStringLiteral("NiimbotRepository: Auto-reconnect scan error"), error.error);
                // This attempt is over: the end of its scan schedules nothing more.
                m_reconnectScan.cancel();
                m_reconnectScan = {};
                // With attempts left this status is brief, since scheduleReconnect() reports idle
                // for the next wait straight after.
                m_autoReconnectStatus.add(AutoReconnectStatus::failed);
                scheduleReconnect();
            },
            [this] {
                // Reached when the scan ends without the target, as finding it cancels the
                // subscription first. It counts as a failed attempt and the next wait is twice as
                // long.
                m_reconnectScan = {};
                if (!m_autoReconnectEnabled)
                    return;
                m_logger->debug(QStringLiteral("NiimbotRepository: Scan completed, device not found, retrying"));
                scheduleReconnect();
            });
    } catch (...) {
        // A throw while subscribing is treated like a failed scan, so the loop goes on and no
        // exception leaves the timer callback.
        m_logger->error(QStringLiteral("NiimbotRepository: Failed to start auto-reconnect scan"), std::current_exception());
        m_autoReconnectStatus.add(AutoReconnectStatus::failed);
        scheduleReconnect();
    }
}

void NiimbotRepositoryImpl::reconnectTo(const NiimbotDevice &device)
{
    if (!m_autoReconnectEnabled)
        return;
    m_logger->debug(QStringLiteral("NiimbotRepository: Auto-reconnecting to ") + device.name);
    m_autoReconnectStatus.add(AutoReconnectStatus::connecting);
    // Uses the ordinary connect(), which lists the devices once more, so the printer has to be
    // still in range and not just in the scan that found it.
    foundation::onSettled(connect(device.id), &m_context, [this](QFuture<void> done) {
        try {
            done.waitForFinished();
        } catch (...) {
            m_logger->error(QStringLiteral("NiimbotRepository: Auto-reconnect connection failed"), std::current_exception());
            m_autoReconnectStatus.add(AutoReconnectStatus::failed);
            scheduleReconnect();
            // Returns here so that the success steps below do not clear the count that
            // scheduleReconnect() has just raised.
            return;
        }
        // The next loss starts again at the 2 second wait.
        m_attempts = 0;
        m_autoReconnectStatus.add(AutoReconnectStatus::connected);
        m_logger->debug(QStringLiteral("NiimbotRepository: Auto-reconnect successful"));
    });
}

// The inputs are stopped before the outputs are closed: with the target source, timer and scan
// cancelled, these no longer add a status to a closed stream. The printer itself is not
// disconnected here.
void NiimbotRepositoryImpl::dispose()
{
    m_targetSource.cancel();
    cancelReconnect();
    m_autoReconnectStatus.close();
    m_connectionFlag.close();
}

} // namespace tovrik
