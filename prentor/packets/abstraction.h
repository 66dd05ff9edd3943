#pragma once

#include "prentor/client/connection_info.h"
#include "prentor/packets/niimbot_packet.h"
#include "prentor/packets/payloads.h"

#include <QFuture>
#include <QList>
#include <QString>

#include <chrono>
#include <cstdint>
#include <exception>

namespace prentor {

class NiimbotAbstractClient;
struct EncodedImage;

// The printer's command set over a client: each call sends its packet and awaits the answer
// (5 seconds on the client's timers). A silent printer fails the call with a PrinterError, a lost
// link with PrinterNotConnectedError, a refusal ("ok" byte 0) with a PrinterError.
class Abstraction {
public:
    static constexpr std::chrono::milliseconds kAnswerTimeout{5000};
    static constexpr std::chrono::milliseconds kStatusPollInterval{100};
    static constexpr int kStatusPolls = 100;

    explicit Abstraction(NiimbotAbstractClient &client);

    // Sends `request` and answers the first incoming packet whose command is in `answers`.
    QFuture<NiimbotPacket> send(const NiimbotPacket &request, QList<std::uint8_t> answers, QString what);

    QFuture<ConnectResult> connect();
    QFuture<void> heartbeat();
    QFuture<int> getModelId();
    QFuture<void> setDensity(int density);
    QFuture<void> setLabelType(int labelType);
    QFuture<void> printStart(int totalPages);
    QFuture<void> pageStart();
    QFuture<void> setPageSize(int rows, int cols);
    QFuture<void> setPrintQuantity(int copies);
    // The image rows (no answers); finishes when the last row is written.
    QFuture<void> sendImage(const EncodedImage &image);
    QFuture<void> pageEnd();
    QFuture<void> printEnd();
    QFuture<PrintStatus> getPrintStatus();

    // One label: density and label type, print and page start, size, quantity 1, the rows, page
    // end, the status until the page is printed, print end.
    QFuture<void> printImage(const EncodedImage &image, int density, int labelType);

private:
    QFuture<void> sendExpectingOk(const NiimbotPacket &request, ResponseCommandId answer, const QString &what);
    QFuture<void> waitUntilPrinted(int pollsLeft);
    QFuture<void> endJobAfterFailure(bool pageOpen, bool printOpen, std::exception_ptr failure);

    NiimbotAbstractClient &m_client;
};

} // namespace prentor
