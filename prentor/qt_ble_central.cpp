/*
 * Scans for Bluetooth Low Energy devices and opens links to them through Qt. One discovery agent
 * reports devices to a handler that updates the lists in Private and publishes the whole list each
 * time; a periodic sweep removes silent devices from a continuous scan. A connection starts from
 * an id that some scan has reported: a short-lived Connecting object drives a controller through
 * service discovery, then hands controller and service to a QtBleLink. The link owns the
 * controller from then on and turns its signals into streams. Flags guard against announcing the
 * same end twice.
 */
#include "prentor/qt_ble_central.h"

#include "foundation/futures.h"
#include "foundation/stream_controller.h"
#include "prentor/ble_link.h"
#include "prentor/printer_error.h"

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothDeviceInfo>
#include <QBluetoothLocalDevice>
#include <QLowEnergyController>
#include <QLowEnergyService>
#include <QPointer>
#include <QPromise>

#include <map>

namespace prentor {

namespace {

constexpr std::chrono::milliseconds kSweepInterval{1000};
constexpr std::int64_t kDropAfterMs = 5000;

QString deviceIdOf(const QBluetoothDeviceInfo &info)
{
    // Linux and Android report addresses; Apple platforms hide them behind a UUID.
    if (!info.address().isNull())
        return info.address().toString();
    return info.deviceUuid().toString(QUuid::WithoutBraces);
}

// One characteristic has to serve both directions: it must accept a write of either kind and send
// notifications.
bool isPrinterCharacteristic(const QLowEnergyCharacteristic &characteristic)
{
    const auto properties = characteristic.properties();
    const bool writes = properties.testFlag(QLowEnergyCharacteristic::Write)
                        || properties.testFlag(QLowEnergyCharacteristic::WriteNoResponse);
    return writes && properties.testFlag(QLowEnergyCharacteristic::Notify);
}

// A link over one characteristic of one service of a connected controller.
class QtBleLink final : public BleLink {
public:
    QtBleLink(QString deviceId, QLowEnergyController *controller, QLowEnergyService *service,
              QLowEnergyCharacteristic characteristic)
        : m_deviceId(std::move(deviceId)), m_controller(controller), m_service(service), m_characteristic(characteristic)
    {
        // The link is no QObject, so the controller serves as context for its handlers; they
        // capture this, and the destructor has to cut them before the link is gone.
        QObject::connect(service, &QLowEnergyService::characteristicChanged, controller,
                         [this](const QLowEnergyCharacteristic &c, const QByteArray &value) {
                             if (c.uuid() == m_characteristic.uuid())
                                 m_notifications.add(value);
                         });
        QObject::connect(controller, &QLowEnergyController::disconnected, controller, [this] { goDown(); });
    }

    ~QtBleLink() override
    {
        // Signals are cut before the controller is told to disconnect, so its disconnected signal
        // cannot call into a link under destruction. The streams are closed by the direct goDown()
        // at the end instead.
        if (m_service)
            QObject::disconnect(m_service, nullptr, m_controller, nullptr);
        if (m_controller) {
            QObject::disconnect(m_controller, nullptr, nullptr, nullptr);
            m_controller->disconnectFromDevice();
            // Deletion waits for the event loop, since the link may be destroyed from within a
            // controller signal. The service is a child of the controller and goes with it.
            m_controller->deleteLater();
        }
        goDown();
    }

    QString deviceId() const override { return m_deviceId; }
    // m_up falls on the first loss and never rises again; the controller's own state is asked too,
    // in case it has dropped before its signal arrived.
    bool isConnected() const override { return m_up && m_controller && m_controller->state() != QLowEnergyController::UnconnectedState; }

    QFuture<void> write(const QByteArray &bytes) override
    {
        if (!isConnected() || !m_service)
            return foundation::failedFuture<void>(PrinterNotConnectedError());
        const auto mode = m_characteristic.properties().testFlag(QLowEnergyCharacteristic::WriteNoResponse)
                              ? QLowEnergyService::WriteWithoutResponse
                              : QLowEnergyService::WriteWithResponse;
        // The service queues writes and sends them in call order.
        m_service->writeCharacteristic(m_characteristic, bytes, mode);
        // Finished means handed to the service, not received by the printer.
        return QtFuture::makeReadyFuture();
    }

    foundation::Stream<QByteArray> notifications() const override { return m_notifications.stream(); }
    foundation::Stream<foundation::Unit> disconnected() const override { return m_disconnected.stream(); }

    QFuture<void> disconnect() override
    {
        if (m_controller)
            m_controller->disconnectFromDevice();
        // Listeners are told now, without waiting for the controller; when its disconnected signal
        // follows, goDown() finds the flag down and does nothing.
        goDown();
        return QtFuture::makeReadyFuture();
    }

private:
    void goDown()
    {
        // The flag falls before any listener runs, so a listener sees isConnected() as false and
        // may call disconnect() without causing a second event.
        if (!std::exchange(m_up, false))
            return;
        m_disconnected.add(foundation::unit);
        m_disconnected.close();
        m_notifications.close();
    }

    QString m_deviceId;
    QPointer<QLowEnergyController> m_controller;
    QPointer<QLowEnergyService> m_service;
    QLowEnergyCharacteristic m_characteristic;
    bool m_up = true;
    foundation::StreamController<QByteArray> m_notifications;
    foundation::StreamController<foundation::Unit> m_disconnected{{}, true};
};

// One connection being made: connect, discover the services, look for the characteristic
// service by service, switch its notifications on.
class Connecting : public QObject {
public:
    Connecting(QString id, QLowEnergyController *controller, foundation::Timers &timers)
        : m_id(std::move(id)), m_controller(controller)
    {
        m_promise.start();
        // One limit covers the whole attempt, from connecting to finding the characteristic, and
        // is not restarted in between.
        m_timeout = timers.singleShot(QtBleCentral::kConnectTimeout, this, [this] {
            fail(QStringLiteral("The printer did not answer the connection"));
        });
        controller->setParent(this);
        QObject::connect(controller, &QLowEnergyController::connected, this, [this] { m_controller->discoverServices(); });
        QObject::connect(controller, &QLowEnergyController::discoveryFinished, this, [this] {
            m_services = m_controller->services();
            nextService();
        });
        QObject::connect(controller, &QLowEnergyController::errorOccurred, this,
                         [this](QLowEnergyController::Error) { fail(m_controller->errorString()); });
        QObject::connect(controller, &QLowEnergyController::disconnected, this,
                         [this] { fail(QStringLiteral("The printer closed the connection")); });
        controller->connectToDevice();
    }

    // The attempt may already have failed inside the constructor; deleteLater() keeps the object
    // alive until the caller has taken the future.
    QFuture<std::shared_ptr<BleLink>> future() { return m_promise.future(); }

private:
    // Tries the next service in the discovered order. Each call takes one off the list, so the
    // walk ends either in succeed() or, with the list empty, in fail().
    void nextService()
    {
        if (m_services.isEmpty()) {
            fail(QStringLiteral("The device offers no printer characteristic"));
            return;
        }
        QLowEnergyService *service = m_controller->createServiceObject(m_services.takeFirst(), m_controller);
        if (!service) {
            nextService();
            return;
        }
        // Details arrive asynchronously. Other states are passed over, so a service that never
        // gets to this one is ended by the time limit.
        QObject::connect(service, &QLowEnergyService::stateChanged, this, [this, service](QLowEnergyService::ServiceState state) {
            if (state == QLowEnergyService::RemoteServiceDiscovered)
                examine(service);
        });
        service->discoverDetails();
    }

    void examine(QLowEnergyService *service)
    {
        for (const QLowEnergyCharacteristic &characteristic : service->characteristics()) {
            if (!isPrinterCharacteristic(characteristic))
                continue;
            // Notifications start only once this descriptor is written. A characteristic without
            // it is accepted as it is, and the link is handed out without waiting for the write to
            // be confirmed.
            const QLowEnergyDescriptor config =
                characteristic.descriptor(QBluetoothUuid::DescriptorType::ClientCharacteristicConfiguration);
            if (config.isValid())
                service->writeDescriptor(config, QLowEnergyCharacteristic::CCCDEnableNotification);
            succeed(service, characteristic);
            return;
        }
        // Deferred, because this runs inside the service's own stateChanged signal.
        service->deleteLater();
        nextService();
    }

    void succeed(QLowEnergyService *service, const QLowEnergyCharacteristic &characteristic)
    {
        // Time limit, error, disconnection and success can each try to settle the promise; the
        // first one wins.
        if (std::exchange(m_settled, true))
            return;
        m_timeout.cancel();
        // From here a lost connection is the link's business and must not run fail().
        QObject::disconnect(m_controller, nullptr, this, nullptr);
        // Without this the controller would be deleted along with this object, under the link that
        // now owns it.
        m_controller->setParent(nullptr);
        auto link = std::make_shared<QtBleLink>(m_id, m_controller, service, characteristic);
        m_promise.addResult(std::shared_ptr<BleLink>(link));
        m_promise.finish();
        deleteLater();
    }

    void fail(const QString &message)
    {
        if (std::exchange(m_settled, true))
            return;
        m_timeout.cancel();
        // Cut first, since disconnecting can emit signals that lead back here. The controller
        // stays a child and is deleted with this object.
        QObject::disconnect(m_controller, nullptr, this, nullptr);
        m_controller->disconnectFromDevice();
        m_promise.setException(std::make_exception_ptr(PrinterError(message)));
        m_promise.finish();
        deleteLater();
    }

    QString m_id;
    QLowEnergyController *m_controller;
    QList<QBluetoothUuid> m_services;
    QPromise<std::shared_ptr<BleLink>> m_promise;
    foundation::TimerHandle m_timeout;
    bool m_settled = false;
};

} // namespace

struct QtBleCentral::Private {
    foundation::TimersPtr timers;
    std::unique_ptr<QBluetoothLocalDevice> localDevice;
    QBluetoothDeviceDiscoveryAgent *agent = nullptr;
    bool scanning = false;
    bool continuous = false;
    // A clock of our own, moved only by the sweep, so it advances in whole sweep intervals. A new
    // scan does not reset it; only differences are used.
    std::int64_t elapsedMs = 0;
    struct Seen {
        QBluetoothDeviceInfo info;
        std::int64_t lastSeenMs = 0;
    };
    // In the order first seen.
    QList<QString> order;
    // Keeps the entry of a device that the sweep dropped; order alone decides what is listed.
    std::map<QString, Seen> seen;
    // Every device any scan reported, for connecting.
    std::map<QString, QBluetoothDeviceInfo> known;
    foundation::TimerHandle scanTimer;
    foundation::TimerHandle sweepTimer;
    foundation::StreamController<BleAdapterState> adapter{{}, true};
    foundation::StreamController<BleScanResults> results{{}, true};
    foundation::StreamController<foundation::Unit> ended;
};

QtBleCentral::QtBleCentral(foundation::TimersPtr timers, QObject *parent) : QObject(parent), d(std::make_unique<Private>())
{
    d->timers = std::move(timers);
    d->localDevice = std::make_unique<QBluetoothLocalDevice>();
    QObject::connect(d->localDevice.get(), &QBluetoothLocalDevice::hostModeStateChanged, this,
                     [this] { d->adapter.add(adapterState()); });
    d->adapter.add(adapterState());
    d->results.add({});
}

QtBleCentral::~QtBleCentral()
{
    d->scanTimer.cancel();
    d->sweepTimer.cancel();
    // The agent is stopped while the streams are open, because its canceled signal can still add
    // to the ended stream.
    if (d->agent)
        d->agent->stop();
    d->adapter.close();
    d->results.close();
    d->ended.close();
}

QFuture<bool> QtBleCentral::isSupported()
{
    return QtFuture::makeReadyFuture(d->localDevice->isValid() && !QBluetoothLocalDevice::allDevices().isEmpty());
}

BleAdapterState QtBleCentral::adapterState() const
{
    if (!d->localDevice->isValid())
        return BleAdapterState::unavailable;
    return d->localDevice->hostMode() == QBluetoothLocalDevice::HostPoweredOff ? BleAdapterState::off : BleAdapterState::on;
}

foundation::Stream<BleAdapterState> QtBleCentral::adapterStateStream() const
{
    return d->adapter.stream();
}

foundation::Stream<BleScanResults> QtBleCentral::scanResults() const
{
    return d->results.stream();
}

foundation::Stream<foundation::Unit> QtBleCentral::scanEnded() const
{
    return d->ended.stream();
}

bool QtBleCentral::isScanning() const
{
    return d->scanning;
}

namespace {

BleScanResult resultOf(const QBluetoothDeviceInfo &info)
{
    return BleScanResult{BleDevice{deviceIdOf(info), info.name()}, int(info.rssi()), false};
}

} // namespace

QFuture<void> QtBleCentral::startScan(std::chrono::milliseconds timeout)
{
    // The agent runs without its own limit; the limit is ours, on the injected timers.
    QFuture<void> started = startContinuousScan();
    // Set only when the start succeeded, so a failed scan gets no timer. With continuous off the
    // sweep still moves the clock but drops nothing: devices stay listed until the limit.
    if (d->scanning) {
        d->continuous = false;
        d->scanTimer = d->timers->singleShot(timeout, this, [this] { stopScan(); });
    }
    return started;
}

QFuture<void> QtBleCentral::startContinuousScan()
{
    // A running scan ends first and announces it, before the list is emptied for the new one.
    stopScan();
    if (!d->localDevice->isValid())
        return foundation::failedFuture<void>(PrinterError(QStringLiteral("No Bluetooth adapter")));
    // The agent and its handlers are made once and reused; connecting them on each start would
    // multiply the reports.
    if (!d->agent) {
        d->agent = new QBluetoothDeviceDiscoveryAgent(this);
        d->agent->setLowEnergyDiscoveryTimeout(0);
        const auto heard = [this](const QBluetoothDeviceInfo &info) {
            if (!d->scanning || !(info.coreConfigurations() & QBluetoothDeviceInfo::LowEnergyCoreConfiguration))
                return;
            const QString id = deviceIdOf(info);
            // A device the continuous scan dropped joins again at the end when it is heard again.
            if (!d->order.contains(id))
                d->order.append(id);
            d->seen[id] = Private::Seen{info, d->elapsedMs};
            d->known[id] = info;
            BleScanResults list;
            for (const QString &each : std::as_const(d->order))
                list.append(resultOf(d->seen[each].info));
            d->results.add(list);
        };
        QObject::connect(d->agent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, this, heard);
        QObject::connect(d->agent, &QBluetoothDeviceDiscoveryAgent::deviceUpdated, this,
                         [heard](const QBluetoothDeviceInfo &info, QBluetoothDeviceInfo::Fields) { heard(info); });
        QObject::connect(d->agent, &QBluetoothDeviceDiscoveryAgent::errorOccurred, this, [this] {
            d->results.addError(std::make_exception_ptr(PrinterError(d->agent->errorString())));
        });
        const auto finished = [this] {
            // stopScan() lowers the flag before it stops the agent, so the canceled signal of that
            // stop adds no second end.
            if (!d->scanning)
                return;
            d->scanning = false;
            d->scanTimer.cancel();
            d->sweepTimer.cancel();
            d->ended.add(foundation::unit);
        };
        QObject::connect(d->agent, &QBluetoothDeviceDiscoveryAgent::finished, this, finished);
        QObject::connect(d->agent, &QBluetoothDeviceDiscoveryAgent::canceled, this, finished);
    }
    // known is left alone, so devices of earlier scans can still be connected.
    d->order.clear();
    d->seen.clear();
    d->results.add({});
    d->agent->start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
    // Qt reports a missing or switched-off adapter inside start().
    if (d->agent->error() != QBluetoothDeviceDiscoveryAgent::NoError || !d->agent->isActive())
        return foundation::failedFuture<void>(PrinterError(d->agent->errorString()));
    // Raised only after the checks, so a failed start leaves isScanning() false and no timer
    // running.
    d->scanning = true;
    d->continuous = true;
    d->sweepTimer = d->timers->periodic(kSweepInterval, this, [this] {
        d->elapsedMs += kSweepInterval.count();
        if (!d->continuous)
            return;
        const qsizetype before = d->order.size();
        // A device heard at clock 3000 goes in the sweep that reaches 8000. Since the clock moves
        // in steps of 1000, that is four to five seconds of real silence.
        d->order.removeIf([this](const QString &id) { return d->elapsedMs - d->seen[id].lastSeenMs >= kDropAfterMs; });
        if (d->order.size() == before)
            return;
        BleScanResults list;
        for (const QString &each : std::as_const(d->order))
            list.append(resultOf(d->seen[each].info));
        d->results.add(list);
    });
    return QtFuture::makeReadyFuture();
}

void QtBleCentral::stopScan()
{
    if (!d->scanning)
        return;
    d->scanTimer.cancel();
    d->sweepTimer.cancel();
    d->scanning = false;
    if (d->agent)
        d->agent->stop();
    d->ended.add(foundation::unit);
}

QFuture<std::shared_ptr<BleLink>> QtBleCentral::connect(const QString &id)
{
    using Result = std::shared_ptr<BleLink>;
    if (!d->localDevice->isValid())
        return foundation::failedFuture<Result>(PrinterError(QStringLiteral("No Bluetooth adapter")));
    const auto found = d->known.find(id);
    if (found == d->known.end())
        return foundation::failedFuture<Result>(PrinterError(QStringLiteral("Unknown device")));
    QLowEnergyController *controller = QLowEnergyController::createCentral(found->second);
    if (!controller)
        return foundation::failedFuture<Result>(PrinterError(QStringLiteral("No Bluetooth adapter")));
    // It deletes itself once settled; as our child it also goes if the central is destroyed during
    // the attempt.
    auto *connecting = new Connecting(id, controller, *d->timers);
    connecting->setParent(this);
    return connecting->future();
}

} // namespace prentor
