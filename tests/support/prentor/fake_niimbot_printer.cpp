/*
 * Plays the printer's end of a link: written bytes go through a parser, and each packet it yields
 * is recorded, may start the silence, and is then answered over the current link. Image rows are
 * painted into one page, which joins the printed labels at page end unless that label is set to
 * fail. Opening a link replaces the parser, while records, counters and the page carry over.
 */
#include "support/prentor/fake_niimbot_printer.h"

#include "prentor/packets/payloads.h"
#include "support/prentor/fake_ble_link.h"

namespace testsupport {

using prentor::NiimbotPacket;
using prentor::RequestCommandId;
using prentor::ResponseCommandId;

namespace {

const QByteArray kOk(1, char(1));

} // namespace

FakeNiimbotPrinter::FakeNiimbotPrinter(QString id, QString name, int modelId)
    : m_id(std::move(id)), m_name(std::move(name)), m_modelId(modelId)
{
}

void FakeNiimbotPrinter::failAtLabel(int label, int errorCode)
{
    m_failLabel = label;
    m_failCode = errorCode;
}

void FakeNiimbotPrinter::dropLink()
{
    if (auto link = m_link.lock())
        link->drop();
}

bool FakeNiimbotPrinter::isConnected() const
{
    auto link = m_link.lock();
    return link && link->isConnected();
}

int FakeNiimbotPrinter::receivedCount(RequestCommandId command) const
{
    return int(std::count_if(m_packets.begin(), m_packets.end(),
                             [command](const NiimbotPacket &p) { return p.command == std::uint8_t(command); }));
}

std::shared_ptr<FakeBleLink> FakeNiimbotPrinter::openLink()
{
    ++m_connections;
    // Nothing the parser kept from an earlier link may mix with the bytes of this one.
    m_parser = prentor::PacketParser();
    // The handler holds a plain pointer to this printer, which must therefore outlive any write on
    // the link.
    auto link = std::make_shared<FakeBleLink>(m_id, [this](const QByteArray &bytes) { receive(bytes); });
    // Held weakly: the caller owns the link, and once it is released replies go nowhere and
    // isConnected() is false.
    m_link = link;
    return link;
}

void FakeNiimbotPrinter::receive(const QByteArray &bytes)
{
    m_received.append(bytes);
    for (const NiimbotPacket &packet : m_parser.feed(bytes)) {
        m_packets.append(packet);
        // Set before answering, so the triggering packet itself gets no reply, though answer()
        // still updates the state. An empty m_silentFrom equals no command.
        if (m_silentFrom == packet.command)
            m_silent = true;
        answer(packet);
    }
}

void FakeNiimbotPrinter::reply(ResponseCommandId command, const QByteArray &data)
{
    reply(std::uint8_t(command), data);
}

void FakeNiimbotPrinter::reply(std::uint8_t command, const QByteArray &data)
{
    if (m_silent)
        return;
    if (auto link = m_link.lock())
        link->notify(NiimbotPacket(command, data).toBytes());
}

void FakeNiimbotPrinter::drawRow(int row, int repeat, const QByteArray &bits)
{
    // Row 5 with repeat 3 paints rows 5, 6 and 7; rows below the page are cut off.
    for (int r = row; r < row + repeat && r < m_page.height(); ++r) {
        for (int x = 0; x < m_page.width(); ++x) {
            // The leftmost pixel is the highest bit: x = 10 reads bit 5 of byte 1. Columns beyond
            // the supplied bytes turn white, so a row without bits is blank.
            const bool black = x / 8 < bits.size() && ((std::uint8_t(bits[x / 8]) >> (7 - x % 8)) & 1);
            m_page.setPixel(x, r, black ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    }
}

void FakeNiimbotPrinter::answer(const NiimbotPacket &packet)
{
    const QByteArray &data = packet.data;
    switch (RequestCommandId(packet.command)) {
    case RequestCommandId::Connect:
        reply(ResponseCommandId::Connect, kOk);
        break;
    case RequestCommandId::Heartbeat:
        // Our answer: closing gap, battery, paper and RFID states; the client reads none of them.
        reply(ResponseCommandId::HeartbeatAdvanced1, QByteArray::fromHex("0000040101"));
        break;
    case RequestCommandId::PrinterInfo:
        // Only the model id is answered; a request for another key, or without data, gets no
        // reply.
        if (!data.isEmpty() && std::uint8_t(data[0]) == std::uint8_t(prentor::PrinterInfoKey::ModelId))
            reply(std::uint8_t(0x40 + std::uint8_t(data[0])), prentor::u16Bytes(m_modelId));
        break;
    case RequestCommandId::SetDensity:
        m_density = data.isEmpty() ? 0 : std::uint8_t(data[0]);
        reply(ResponseCommandId::SetDensity, kOk);
        break;
    case RequestCommandId::SetLabelType:
        m_labelType = data.isEmpty() ? 0 : std::uint8_t(data[0]);
        reply(ResponseCommandId::SetLabelType, kOk);
        break;
    case RequestCommandId::PrintStart:
        // Clears the result of the previous job. m_labelsStarted runs on, so failAtLabel counts
        // over all jobs: after a job of two labels, label 3 is the first of the next.
        m_statusError = 0;
        m_pagesPrinted = 0;
        reply(ResponseCommandId::PrintStart, kOk);
        break;
    case RequestCommandId::PageStart:
        ++m_labelsStarted;
        reply(ResponseCommandId::PageStart, kOk);
        break;
    case RequestCommandId::SetPageSize: {
        // Height comes first, width two bytes later. Data too short for a value gives 0, which
        // makes a null image that drawRow leaves alone.
        const int rows = prentor::readU16(data, 0).value_or(0);
        const int cols = prentor::readU16(data, 2).value_or(0);
        m_page = QImage(cols, rows, QImage::Format_RGB32);
        m_page.fill(Qt::white);
        reply(ResponseCommandId::SetPageSize, kOk);
        break;
    }
    case RequestCommandId::PrintQuantity:
        reply(ResponseCommandId::PrintQuantity, kOk);
        break;
    case RequestCommandId::PrintEmptyRow:
    case RequestCommandId::PrintBitmapRow:
        if (const auto row = prentor::ImageRowPayload::fromBytes(data))
            drawRow(row->row, row->repeat, row->bits);
        break;
    case RequestCommandId::PageEnd:
        // With m_failLabel at 2, the first label is printed and the second only sets the error.
        // The page end is still acknowledged, so the client learns of the failure from its next
        // status request.
        if (m_labelsStarted == m_failLabel) {
            m_statusError = m_failCode;
        } else {
            m_printed.append(m_page);
            m_pagesPrinted = 1;
        }
        reply(ResponseCommandId::PageEnd, kOk);
        break;
    case RequestCommandId::PrintStatus:
        reply(ResponseCommandId::PrintStatus, prentor::PrintStatus{m_pagesPrinted, 100, 100, m_statusError}.toBytes());
        break;
    case RequestCommandId::PrintEnd:
        reply(ResponseCommandId::PrintEnd, kOk);
        break;
    }
}

} // namespace testsupport
