/*
 * Runs the printer client over a Bluetooth link. Connecting is a chain of futures: wait for the
 * adapter, scan if no target is known, open the link, do the printer's handshake, read the model,
 * then report "connected". Bytes from the link pass through the parser into the packet stream,
 * where the command layer finds its answers. The link, parser, packet stream and model belong
 * together: attachLink sets up the first three, the model follows after the handshake, and
 * releaseLink clears all four. Several attempts can overlap, so steps compare their own attempt
 * with m_attempt before touching shared state.
 */
#include "prentor/client/niimbot_bluetooth_client.h"

#include "foundation/futures.h"
#include "foundation/on_settled.h"
#include "foundation/stream_controller.h"
#include "prentor/ble_central.h"
#include "prentor/ble_link.h"
#include "prentor/packets/abstraction.h"
#include "prentor/packets/packet_parser.h"
#include "prentor/printer_error.h"

#include <QPromise>

namespace prentor {

// One connection attempt and its completion.
struct NiimbotBluetoothClient::Attempt {
    QPromise<ConnectionInfo> completion;
    // Set once a connect() call has taken this attempt, so that the next call makes a new one.
    bool used = false;
    // Guards the promise: the first outcome counts, and later calls of succeed or fail do nothing.
    bool settled = false;

    Attempt() { completion.start(); }

    void succeed(const ConnectionInfo &info)
    {
        if (std::exchange(settled, true))
            return;
        completion.addResult(info);
        completion.finish();
    }
    void fail(std::exception_ptr error)
    {
        if (std::exchange(settled, true))
            return;
        completion.setException(error);
        completion.finish();
    }
};

NiimbotBluetoothClient::NiimbotBluetoothClient(std::shared_ptr<BleCentral> central, foundation::TimersPtr timers)
    : NiimbotAbstractClient(std::move(timers)), m_central(std::move(central)), m_attempt(std::make_shared<Attempt>())
{
}

// Closes the link without going through releaseLink, so destruction emits no "disconnected" event.
NiimbotBluetoothClient::~NiimbotBluetoothClient()
{
    m_notificationSubscription.cancel();
    m_linkDownSubscription.cancel();
    if (m_link)
        m_link->disconnect();
    if (m_packets)
        m_packets->close();
}

// The future of the latest attempt. Taken before the first connect(), it answers with that first
// attempt's outcome; a later connect() moves on to another future.
QFuture<ConnectionInfo> NiimbotBluetoothClient::connectionCompletion() const
{
    return m_attempt->completion.future();
}

// False during the handshake although the link is already up, because m_reportedConnected is set
// after the model has been read.
bool NiimbotBluetoothClient::isConnected() const
{
    return m_reportedConnected && m_link && m_link->isConnected();
}

QFuture<void> NiimbotBluetoothClient::waitForAdapter()
{
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> future = promise->future();
    promise->start();
    waitForAdapterStep(promise, kAdapterReadsMax);
    return future;
}

void NiimbotBluetoothClient::waitForAdapterStep(std::shared_ptr<QPromise<void>> promise, int readsLeft)
{
    const BleAdapterState state = m_central->adapterState();
    // Waits only while the state is undetermined; off, unavailable and unauthorized fail at once.
    // The last read decides even if it is still unknown: with 3 reads left there are two waits,
    // then the failure.
    if (state == BleAdapterState::unknown && readsLeft > 1) {
        timers().singleShot(kAdapterPollInterval, this, [this, promise, readsLeft] { waitForAdapterStep(promise, readsLeft - 1); });
        return;
    }
    if (state != BleAdapterState::on)
        promise->setException(std::make_exception_ptr(PrinterError(QStringLiteral("Bluetooth is not powered on"))));
    promise->finish();
}

QFuture<QList<BleDevice>> NiimbotBluetoothClient::listDevices(std::chrono::milliseconds duration)
{
    // Shared by the continuations, which run after listDevices has returned.
    struct Listing {
        QList<BleDevice> devices;
        foundation::Subscription results;
    };
    auto listing = std::make_shared<Listing>();
    const QFuture<void> scanning =
        foundation::onSettled(waitForAdapter(), this, [this, duration] { return m_central->startScan(duration); }).unwrap();
    const QFuture<void> listened = foundation::onSettled(scanning, this, [this, listing, duration] {
                  // Listening once the scan runs: the first list heard is this scan's, not one
                  // left from an earlier scan.
                  listing->results = m_central->scanResults().listen(this, [listing](const BleScanResults &results) {
                      for (const BleScanResult &result : results) {
                          if (!isNiimbotPrinterName(result.device.name))
                              continue;
                          // Scan lists repeat devices, so they are merged by id: a device keeps
                          // the place where it was first heard and takes its latest name.
                          auto known = std::find_if(listing->devices.begin(), listing->devices.end(),
                                                    [&result](const BleDevice &d) { return d.id == result.device.id; });
                          if (known == listing->devices.end())
                              listing->devices.append(result.device);
                          else
                              known->name = result.device.name;
                      }
                  });
                  // The wait begins once the scan runs and lasts as long as the scan's own limit,
                  // so stopScan is not needed here.
                  return timers().delay(duration, this);
              })
        .unwrap();
    return foundation::onSettled(listened, this, [listing] {
            // Listening ends before the list is returned, so later scans cannot add to it.
            std::exchange(listing->results, {}).cancel();
            return listing->devices;
        });
}

QFuture<ConnectionInfo> NiimbotBluetoothClient::connect()
{
    // A fresh completion per attempt (the first attempt takes the one made with the client): an
    // earlier attempt's outcome never answers this one.
    if (std::exchange(m_attempt->used, true))
        m_attempt = std::make_shared<Attempt>();
    // Held by the continuations, since m_attempt may point to a newer attempt by the time they
    // run.
    auto attempt = m_attempt;
    attempt->used = true;

    QFuture<void> targetChosen = QtFuture::makeReadyFuture();
    // A target already known skips the scan, so connecting again goes to the same device.
    if (!m_targetDevice) {
        const QFuture<QList<BleDevice>> listed =
            foundation::onSettled(waitForAdapter(), this, [this] { return listDevices(kConnectScanDuration); }).unwrap();
        targetChosen = foundation::onSettled(listed, this, [this](const QList<BleDevice> &devices) {
                               if (devices.isEmpty())
                                   throw PrinterError(QStringLiteral("Device scan timeout or no device found"));
                               // The first matching device heard is taken, whatever its signal
                               // strength.
                               m_targetDevice = devices.first();
                           });
    }
    const QFuture<ConnectionInfo> connected =
        foundation::onSettled(targetChosen, this, [this, attempt] { return connectToTarget(attempt); }).unwrap();
    return foundation::onSettled(connected, this, [this, attempt](QFuture<ConnectionInfo> outcome) {
            try {
                // Throws the error of whichever step failed, so one handler covers the whole
                // chain. The error goes both to the attempt's completion and, rethrown, to the
                // caller's future.
                return outcome.result();
            } catch (...) {
                const std::exception_ptr error = std::current_exception();
                attempt->fail(error);
                // A link this attempt opened but never reported as connected is closed again.
                if (m_attempt == attempt && m_link && !m_reportedConnected)
                    releaseLink(true);
                std::rethrow_exception(error);
            }
        });
}

// Needs m_targetDevice to be set, which connect() ensures. Replacing a connection that was
// reported emits "disconnected" before the new one begins.
QFuture<ConnectionInfo> NiimbotBluetoothClient::connectToTarget(std::shared_ptr<Attempt> attempt)
{
    // Connecting again replaces the current connection.
    if (m_link)
        releaseLink(true);
    // Copied so that the final report names the device this attempt linked to, even if the target
    // changes meanwhile.
    const BleDevice device = *m_targetDevice;
    const QFuture<ConnectResult> linked = foundation::onSettled(m_central->connect(device.id), this, [this, attempt](std::shared_ptr<BleLink> link) {
                  // The link may arrive after a newer connect() has begun; it is then closed here
                  // and never attached, leaving the newer attempt's state alone.
                  if (attempt != m_attempt) {
                      link->disconnect();
                      throw PrinterError(QStringLiteral("A newer connection attempt replaced this one"));
                  }
                  // Must come before the handshake: sendRaw needs m_link, and the printer's answer
                  // needs the packet stream to arrive on.
                  attachLink(std::move(link));
                  return abstraction().connect();
              })
        .unwrap();
    const QFuture<int> modelRead = foundation::onSettled(linked, this, [this](ConnectResult result) {
                  if (result != ConnectResult::connected)
                      throw PrinterError(QStringLiteral("The printer refused the connection"));
                  return abstraction().getModelId();
              })
        .unwrap();
    return foundation::onSettled(modelRead, this, [this, attempt, device](int modelId) {
            // The model and the flag are set before the event, so its listeners already see
            // isConnected() true and can read the model; the heartbeat starts within the emit. The
            // attempt's completion comes after that.
            setModelMeta(findModelById(modelId).value_or(fallbackModelMeta()));
            const ConnectionInfo info{device, ConnectResult::connected};
            m_reportedConnected = true;
            emitEvent(connectedChannel(), info);
            attempt->succeed(info);
            return info;
        });
}

void NiimbotBluetoothClient::attachLink(std::shared_ptr<BleLink> link)
{
    m_link = link;
    // A new parser for each link, so a packet cut off on the old link cannot mix with bytes of the
    // new one.
    m_parser = std::make_unique<PacketParser>();
    m_packets = std::make_unique<foundation::StreamController<NiimbotPacket>>();
    m_notificationSubscription = link->notifications().listen(this, [this](const QByteArray &bytes) {
        if (!m_parser || !m_packets)
            return;
        for (const NiimbotPacket &packet : m_parser->feed(bytes))
            m_packets->add(packet);
    });
    // A weak pointer, so the listener does not keep alive the link it listens to. Comparing with
    // m_link ignores a loss reported by a link that has been replaced.
    std::weak_ptr<BleLink> weak = link;
    m_linkDownSubscription = link->disconnected().listen(this, [this, weak](const foundation::Unit &) {
        if (auto lost = weak.lock(); lost && lost == m_link)
            releaseLink(false);
    });
}

// The one path by which a living client gives up its link, whether lost, replaced, dropped or
// closed on request. `close` tells whether the link must still be shut; the returned future
// finishes when that is done, or at once when there is nothing to shut.
QFuture<void> NiimbotBluetoothClient::releaseLink(bool close)
{
    // Taken out first, so isConnected() is false and sendRaw fails for anyone called during the
    // steps below. Cancelling the subscriptions before closing keeps the link's own "disconnected"
    // from leading back here.
    std::shared_ptr<BleLink> link = std::exchange(m_link, nullptr);
    std::exchange(m_notificationSubscription, {}).cancel();
    std::exchange(m_linkDownSubscription, {}).cancel();
    // Every step still waiting for an answer fails now instead of after its time limit.
    if (m_packets) {
        m_packets->addError(std::make_exception_ptr(PrinterNotConnectedError()));
        m_packets->close();
        m_packets.reset();
    }
    m_parser.reset();
    setModelMeta(std::nullopt);
    QFuture<void> closed = QtFuture::makeReadyFuture();
    if (close && link)
        closed = link->disconnect();
    // Emitted after the state is cleared, and once per reported connection: a link lost during the
    // handshake produces no event, since "connected" was never announced.
    if (std::exchange(m_reportedConnected, false))
        emitEvent(disconnectedChannel());
    return closed;
}

QFuture<void> NiimbotBluetoothClient::disconnect()
{
    if (!m_link)
        return QtFuture::makeReadyFuture();
    return releaseLink(true);
}

// Called by the heartbeat when beats go unanswered. The link may still count itself as up, so it
// is closed actively.
void NiimbotBluetoothClient::dropConnection()
{
    if (m_link)
        releaseLink(true);
}

QFuture<void> NiimbotBluetoothClient::sendRaw(const QByteArray &bytes)
{
    // Tests the link and not isConnected(), because the handshake has to send before the
    // connection is reported.
    if (!m_link)
        return foundation::failedFuture<void>(PrinterNotConnectedError());
    return m_link->write(bytes);
}

foundation::Stream<NiimbotPacket> NiimbotBluetoothClient::incomingPackets() const
{
    // The stream belongs to the current link; after a reconnect a listener has to ask for it
    // again.
    if (!m_packets)
        return foundation::Stream<NiimbotPacket>::error(std::make_exception_ptr(PrinterNotConnectedError()));
    return m_packets->stream();
}

} // namespace prentor
