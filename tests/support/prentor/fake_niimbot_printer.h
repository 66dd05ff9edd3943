#pragma once

#include "prentor/ble_device.h"
#include "prentor/packets/niimbot_packet.h"
#include "prentor/packets/packet_parser.h"

#include <QImage>
#include <QList>

#include <memory>
#include <optional>

namespace testsupport {

class FakeBleLink;

// A label printer that speaks the client's protocol: it records every byte it receives, answers
// the packets, and rebuilds each printed label as an image. It can refuse connections, fail at a
// label, fall silent or drop the link.
class FakeNiimbotPrinter {
public:
    FakeNiimbotPrinter(QString id, QString name, int modelId = 4096);

    prentor::BleDevice device() const { return {m_id, m_name}; }
    int modelId() const { return m_modelId; }
    int rssi = -55;

    // Behaviour.
    void setRefuseConnection(bool refuse) { m_refuseConnection = refuse; }
    bool refusesConnection() const { return m_refuseConnection; }
    // The `label`-th label (from 1) reports `errorCode` in its status and is not printed.
    void failAtLabel(int label, int errorCode = 2);
    // A silent printer still records what it receives but answers nothing.
    void setSilent(bool silent) { m_silent = silent; }
    // Falls silent on receiving `command` (it answers nothing from that packet on); none: speaks again.
    void fallSilentAt(std::optional<prentor::RequestCommandId> command)
    {
        m_silent = false;
        m_silentFrom = command ? std::optional<std::uint8_t>(std::uint8_t(*command)) : std::nullopt;
    }
    // The link goes down as if the printer were switched off.
    void dropLink();

    // Records.
    QByteArray receivedBytes() const { return m_received; }
    QList<prentor::NiimbotPacket> receivedPackets() const { return m_packets; }
    int receivedCount(prentor::RequestCommandId command) const;
    int heartbeats() const { return receivedCount(prentor::RequestCommandId::Heartbeat); }
    QList<QImage> printedLabels() const { return m_printed; }
    int labelsStarted() const { return m_labelsStarted; }
    int lastDensity() const { return m_density; }
    int lastLabelType() const { return m_labelType; }
    int connections() const { return m_connections; }
    bool isConnected() const;

    // Used by the fake central: a new link to this printer.
    std::shared_ptr<FakeBleLink> openLink();

private:
    void receive(const QByteArray &bytes);
    void answer(const prentor::NiimbotPacket &packet);
    void reply(prentor::ResponseCommandId command, const QByteArray &data);
    void reply(std::uint8_t command, const QByteArray &data);
    void drawRow(int row, int repeat, const QByteArray &bits);

    QString m_id;
    QString m_name;
    int m_modelId;
    bool m_refuseConnection = false;
    bool m_silent = false;
    std::optional<std::uint8_t> m_silentFrom;
    int m_failLabel = 0;
    int m_failCode = 0;
    std::weak_ptr<FakeBleLink> m_link;
    prentor::PacketParser m_parser;
    QByteArray m_received;
    QList<prentor::NiimbotPacket> m_packets;
    QList<QImage> m_printed;
    QImage m_page;
    int m_labelsStarted = 0;
    int m_statusError = 0;
    int m_pagesPrinted = 0;
    int m_density = 0;
    int m_labelType = 0;
    int m_connections = 0;
};

} // namespace testsupport
