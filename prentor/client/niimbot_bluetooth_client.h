#pragma once

#include "prentor/ble_device.h"
#include "prentor/client/niimbot_abstract_client.h"

#include <QFuture>
#include <QList>

#include <chrono>
#include <memory>
#include <optional>

template <typename T>
class QPromise;

namespace foundation {
template <typename T>
class StreamController;
}

namespace prentor {

class BleCentral;
class BleLink;
class PacketParser;

// The printer client over a Bluetooth LE central. The repository sets the target device and
// calls connect(); printing goes through printLabel().
class NiimbotBluetoothClient : public NiimbotAbstractClient {
public:
    static constexpr std::chrono::milliseconds kAdapterPollInterval{100};
    static constexpr int kAdapterReadsMax = 100;
    static constexpr std::chrono::milliseconds kConnectScanDuration{10000};

    NiimbotBluetoothClient(std::shared_ptr<BleCentral> central, foundation::TimersPtr timers);
    ~NiimbotBluetoothClient() override;

    // The printers seen by a scan of `duration`, one per id in the order first seen. Fails with
    // "Bluetooth is not powered on" when the adapter is not on.
    QFuture<QList<BleDevice>> listDevices(std::chrono::milliseconds duration);

    const std::optional<BleDevice> &targetDevice() const { return m_targetDevice; }
    void setTargetDevice(std::optional<BleDevice> device) { m_targetDevice = std::move(device); }

    // Connects to the target device (choosing the first printer listed within 10 seconds when
    // none is set), greets the printer, reads its model and reports "connected".
    QFuture<ConnectionInfo> connect() override;
    // Closes the link and reports "disconnected"; at once when there is none.
    QFuture<void> disconnect() override;
    bool isConnected() const override;

    // The completion of the latest connection attempt (a fresh one per attempt).
    QFuture<ConnectionInfo> connectionCompletion() const;

    QFuture<void> sendRaw(const QByteArray &bytes) override;
    foundation::Stream<NiimbotPacket> incomingPackets() const override;

protected:
    void dropConnection() override;

private:
    struct Attempt;

    // Reads the adapter state until it is decided; fails unless it is on.
    QFuture<void> waitForAdapter();
    void waitForAdapterStep(std::shared_ptr<QPromise<void>> promise, int readsLeft);
    QFuture<ConnectionInfo> connectToTarget(std::shared_ptr<Attempt> attempt);
    void attachLink(std::shared_ptr<BleLink> link);
    // Forgets the link (closing it when asked) and reports "disconnected" when "connected" was.
    QFuture<void> releaseLink(bool close);

    std::shared_ptr<BleCentral> m_central;
    std::optional<BleDevice> m_targetDevice;
    std::shared_ptr<Attempt> m_attempt;
    std::shared_ptr<BleLink> m_link;
    bool m_reportedConnected = false;
    std::unique_ptr<PacketParser> m_parser;
    std::unique_ptr<foundation::StreamController<NiimbotPacket>> m_packets;
    foundation::Subscription m_notificationSubscription;
    foundation::Subscription m_linkDownSubscription;
};

} // namespace prentor
