#pragma once

#include "tovrik/domain/repositories/niimbot_repository.h"
#include "tovrik/infrastructure/platform/permissions.h"

#include "foundation/logging/logger.h"
#include "foundation/stream_controller.h"
#include "foundation/timers.h"

#include <QObject>

#include <chrono>
#include <memory>
#include <optional>

namespace prentor {
class BleCentral;
class NiimbotBluetoothClient;
} // namespace prentor

namespace tovrik {

// The label-printer repository over a Bluetooth LE central and the printer client it owns.
//
// Automatic reconnection: while a target printer is set (the last one connected by hand, from the
// settings) and none is connected, attempts run after 2, 4, 8 … 1,024 seconds; each scans 15
// seconds for the target and connects to it; after ten failed attempts the status is `failed`
// and nothing more is tried until the target is set again or the reconnection is reset. A link
// that drops (the central's signal, or two unanswered heartbeats) empties the connected printer,
// turns the flag false and starts the attempts afresh.
class NiimbotRepositoryImpl final : public NiimbotRepository {
public:
    static constexpr std::chrono::seconds timedScanDuration{15};
    static constexpr std::chrono::seconds connectListingDuration{5};
    static constexpr int maxReconnectAttempts = 10;

    NiimbotRepositoryImpl(foundation::LoggerPtr logger, std::shared_ptr<prentor::BleCentral> central, PermissionsPtr permissions,
                          foundation::TimersPtr timers);
    ~NiimbotRepositoryImpl() override;

    QFuture<bool> isBluetoothSupported() override;
    foundation::Stream<bool> bluetoothStateStream() override;
    QFuture<bool> requestPermissions() override;
    QFuture<void> enableBluetooth() override;

    foundation::Stream<QList<NiimbotDevice>> scanForDevices() override;
    foundation::Stream<QList<NiimbotDevice>> watchNearbyDevices() override;
    foundation::Stream<QList<NiimbotDevice>> watchAllNearbyBleDevices() override;

    QFuture<void> connect(const QString &deviceId) override;
    QFuture<void> disconnect() override;
    foundation::Stream<bool> connectionStateStream() override { return m_connectionFlag.stream(); }
    foundation::Stream<AutoReconnectStatus> autoReconnectStateStream() override { return m_autoReconnectStatus.stream(); }

    void setupAutoReconnectFromStream(const foundation::Stream<std::optional<QString>> &source) override;
    void enableAutoReconnect(const QString &deviceId) override;
    void disableAutoReconnect() override;
    void resetAutoReconnect() override;

    NiimbotPrintHead printHead() const override;
    QFuture<void> printLabel(const QString &itemId, LabelSize size, const QImage &label) override;

    void dispose() override;

    prentor::NiimbotBluetoothClient &client() const { return *m_client; }
    std::optional<NiimbotDevice> connectedDevice() const { return m_connectedDevice; }

private:
    void cancelReconnect();
    void scheduleReconnect();
    void reconnectScan();
    void reconnectTo(const NiimbotDevice &device);
    void linkDropped();

    std::unique_ptr<prentor::NiimbotBluetoothClient> m_client;
    foundation::LoggerPtr m_logger;
    std::optional<NiimbotDevice> m_connectedDevice;
    foundation::ValueSubject<bool> m_connectionFlag{false};
    std::optional<QString> m_targetId;
    bool m_autoReconnectEnabled = false;
    foundation::ValueSubject<AutoReconnectStatus> m_autoReconnectStatus{AutoReconnectStatus::disabled};
    foundation::Subscription m_reconnectScan;
    foundation::Subscription m_targetSource;
    foundation::TimerHandle m_retryTimer;
    int m_attempts = 0;

    std::shared_ptr<prentor::BleCentral> m_central;
    PermissionsPtr m_permissions;
    foundation::TimersPtr m_timers;
    // A disconnection asked for here: the client's "disconnected" that follows is no dropped link.
    bool m_disconnecting = false;
    foundation::Subscription m_clientDisconnected;
    // Deliveries of streams and continuations come to the user-interface thread through this.
    QObject m_context;
};

} // namespace tovrik
