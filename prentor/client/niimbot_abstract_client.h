#pragma once

#include "foundation/stream.h"
#include "foundation/timers.h"
#include "foundation/unit.h"
#include "prentor/client/connection_info.h"
#include "prentor/event_emitter.h"
#include "prentor/packets/niimbot_packet.h"
#include "prentor/printer_models.h"

#include <QFuture>

#include <chrono>
#include <memory>
#include <optional>

class QImage;

namespace prentor {

class Abstraction;
class PacketGenerator;

// What every printer client offers over its transport: the command set, the heartbeat, the model
// of the connected printer and printing one label. Channels: "connected" (a ConnectionInfo) and
// "disconnected" (no payload). Lives on the thread of its timers' callbacks (the UI thread).
class NiimbotAbstractClient : public EventEmitter {
public:
    static constexpr std::chrono::milliseconds kHeartbeatInterval{2000};
    // Heartbeats in a row without an answer after which the link counts as lost.
    static constexpr int kMissedHeartbeatsToDrop = 2;

    static QString connectedChannel() { return QStringLiteral("connected"); }
    static QString disconnectedChannel() { return QStringLiteral("disconnected"); }

    explicit NiimbotAbstractClient(foundation::TimersPtr timers);
    ~NiimbotAbstractClient() override;

    Abstraction &abstraction() const { return *m_abstraction; }
    PacketGenerator &packetGenerator() const { return *m_packetGenerator; }
    foundation::Timers &timers() const { return *m_timers; }
    std::chrono::milliseconds heartbeatInterval() const { return m_heartbeatInterval; }

    virtual QFuture<ConnectionInfo> connect() = 0;
    virtual QFuture<void> disconnect() = 0;
    virtual bool isConnected() const = 0;

    // Writes bytes to the printer; fails with PrinterNotConnectedError without a link.
    virtual QFuture<void> sendRaw(const QByteArray &bytes) = 0;
    // The packets the printer sends; a listener gets the error PrinterNotConnectedError (and the
    // end) when the link goes, or at once when there is none.
    virtual foundation::Stream<NiimbotPacket> incomingPackets() const = 0;

    // Starts the 2-second heartbeat, replacing a running one.
    void startHeartbeat();
    void stopHeartbeat();
    bool isHeartbeatRunning() const { return m_heartbeatRunning; }

    // The model row of the connected printer (the fallback row for an unknown model id).
    std::optional<PrinterModelMeta> modelMeta() const { return m_modelMeta; }

    // Prints one label: the picture encoded for the connected model, its default density and
    // label type 1 (or the model's first type).
    QFuture<void> printLabel(const QImage &label);

    foundation::Stream<ConnectionInfo> onConnected();
    foundation::Stream<foundation::Unit> onDisconnected();

protected:
    void setModelMeta(std::optional<PrinterModelMeta> meta) { m_modelMeta = std::move(meta); }
    // Two heartbeats went unanswered: close the link and report "disconnected".
    virtual void dropConnection() = 0;

private:
    void beat();

    foundation::TimersPtr m_timers;
    std::unique_ptr<Abstraction> m_abstraction;
    std::unique_ptr<PacketGenerator> m_packetGenerator;
    foundation::TimerHandle m_heartbeatTimer;
    bool m_heartbeatRunning = false;
    std::chrono::milliseconds m_heartbeatInterval = kHeartbeatInterval;
    bool m_beatInFlight = false;
    int m_missedBeats = 0;
    quint64 m_heartbeatGeneration = 0;
    std::optional<PrinterModelMeta> m_modelMeta;
    foundation::Subscription m_connectedSubscription;
    foundation::Subscription m_disconnectedSubscription;
};

} // namespace prentor
