/*
 * Holds what does not depend on the transport: the heartbeat, the printing of a label and the
 * typed views of the two event channels. The class listens to its own events, so a subclass that
 * emits "connected" starts the heartbeat and one that emits "disconnected" stops it. Each timer
 * tick sends a beat through the Abstraction, and enough misses in a row call the subclass's
 * dropConnection.
 */
#include "prentor/client/niimbot_abstract_client.h"

#include "foundation/futures.h"
#include "foundation/on_settled.h"
#include "prentor/image_encoder.h"
#include "prentor/packets/abstraction.h"
#include "prentor/packets/packet_generator.h"
#include "prentor/printer_error.h"

#include <QImage>

namespace prentor {

NiimbotAbstractClient::NiimbotAbstractClient(foundation::TimersPtr timers)
    : m_timers(std::move(timers)),
      m_abstraction(std::make_unique<Abstraction>(*this)),
      m_packetGenerator(std::make_unique<PacketGenerator>())
{
    // Heard at once (no context), so the heartbeat runs as soon as "connected" is reported.
    m_connectedSubscription = on(connectedChannel()).listen(nullptr, [this](const std::any &) { startHeartbeat(); });
    m_disconnectedSubscription = on(disconnectedChannel()).listen(nullptr, [this](const std::any &) { stopHeartbeat(); });
}

NiimbotAbstractClient::~NiimbotAbstractClient()
{
    // The subscriptions go first, so no event can start the heartbeat again during destruction.
    m_connectedSubscription.cancel();
    m_disconnectedSubscription.cancel();
    stopHeartbeat();
}

void NiimbotAbstractClient::startHeartbeat()
{
    // Clears the old timer and the miss count, so each connection starts from zero.
    stopHeartbeat();
    m_heartbeatRunning = true;
    m_heartbeatTimer = m_timers->periodic(m_heartbeatInterval, this, [this] { beat(); });
}

void NiimbotAbstractClient::stopHeartbeat()
{
    std::exchange(m_heartbeatTimer, {}).cancel();
    m_heartbeatRunning = false;
    m_beatInFlight = false;
    m_missedBeats = 0;
    // A beat still awaited belongs to the stopped heartbeat: its outcome is ignored.
    ++m_heartbeatGeneration;
}

void NiimbotAbstractClient::beat()
{
    // One beat at a time: a tick that finds the last beat unanswered is skipped, so a slow answer
    // is not counted as several misses.
    if (m_beatInFlight)
        return;
    m_beatInFlight = true;
    // Remembered so that an answer arriving after a stop or restart is recognized as old and
    // cannot alter the new heartbeat's counters.
    const quint64 generation = m_heartbeatGeneration;
    foundation::onSettled(m_abstraction->heartbeat(), this, [this, generation](QFuture<void> answered) {
        if (generation != m_heartbeatGeneration)
            return;
        m_beatInFlight = false;
        try {
            answered.waitForFinished();
            m_missedBeats = 0;
        } catch (const PrinterNotConnectedError &) {
            // The link is gone; the client has reported it already.
        } catch (...) {
            // Counts consecutive misses: miss, answer, miss leaves 1 and keeps the link, while two
            // misses running reach the limit of 2 and drop it.
            if (++m_missedBeats >= kMissedHeartbeatsToDrop)
                dropConnection();
        }
    });
}

QFuture<void> NiimbotAbstractClient::printLabel(const QImage &label)
{
    if (!isConnected())
        return foundation::failedFuture<void>(PrinterNotConnectedError());
    const PrinterModelMeta meta = m_modelMeta.value_or(fallbackModelMeta());
    // Type 1 wins wherever it stands in the list: {3, 1} gives 1, {2, 3} gives 2 and an empty list
    // gives 1.
    const int labelType = meta.paperTypes.contains(1) || meta.paperTypes.isEmpty() ? 1 : meta.paperTypes.first();
    return m_abstraction->printImage(ImageEncoder::encode(label, meta), meta.densityDefault, labelType);
}

foundation::Stream<ConnectionInfo> NiimbotAbstractClient::onConnected()
{
    // The cast throws on any other payload type, so whoever emits on this channel must send a
    // ConnectionInfo.
    return on(connectedChannel()).map([](const std::any &payload) { return std::any_cast<ConnectionInfo>(payload); });
}

foundation::Stream<foundation::Unit> NiimbotAbstractClient::onDisconnected()
{
    return on(disconnectedChannel()).map([](const std::any &) { return foundation::unit; });
}

} // namespace prentor
