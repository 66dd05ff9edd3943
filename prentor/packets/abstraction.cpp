/*
 * Runs printer commands as asynchronous exchanges on the client's packet stream: a listener and a
 * timer are set up, the framed request is written, and the first matching answer, failure or
 * timeout settles the future. The command methods pick the packet and the accepted answer codes,
 * then check or decode the reply; image rows are written without awaiting one. printImage() chains
 * these methods into a job, with two shared flags recording what must still be ended after a
 * failure. Continuations capture this object, so it must outlive its pending calls.
 */
#include "prentor/packets/abstraction.h"

#include "foundation/futures.h"
#include "foundation/on_settled.h"
#include "prentor/client/niimbot_abstract_client.h"
#include "prentor/image_encoder.h"
#include "prentor/packets/packet_generator.h"
#include "prentor/printer_error.h"

#include <QPromise>

namespace prentor {

namespace {

constexpr std::uint8_t kPrinterInfoAnswerBase = 0x40;

QString silenceText(const QString &what)
{
    return QStringLiteral("The printer did not answer (%1)").arg(what);
}

QString invalidAnswerText(const QString &what)
{
    return QStringLiteral("The printer sent an invalid answer (%1)").arg(what);
}

// One awaited answer: settled by the answer, a failure or the time limit, whichever comes first.
struct AnswerWaiter {
    QPromise<NiimbotPacket> promise;
    bool settled = false;
    foundation::Subscription answers;
    foundation::TimerHandle timeout;

    template <typename Complete>
    void settle(Complete complete)
    {
        // The answer, the time limit, the end of the stream and a failed write can each arrive
        // here; the first wins, and later ones must not touch the finished promise.
        if (settled)
            return;
        settled = true;
        complete(promise);
        promise.finish();
        // Dropping the handles breaks the cycle waiter -> subscription -> listener -> waiter.
        std::exchange(answers, {}).cancel();
        std::exchange(timeout, {}).cancel();
    }
    void fail(std::exception_ptr error)
    {
        settle([&error](QPromise<NiimbotPacket> &p) { p.setException(error); });
    }
};

} // namespace

// Only a reference is kept, and the client is also the context of the callbacks, so it must
// outlive this object.
Abstraction::Abstraction(NiimbotAbstractClient &client) : m_client(client) {}

QFuture<NiimbotPacket> Abstraction::send(const NiimbotPacket &request, QList<std::uint8_t> answers, QString what)
{
    auto waiter = std::make_shared<AnswerWaiter>();
    QFuture<NiimbotPacket> future = waiter->promise.future();
    waiter->promise.start();

    // Listening before writing: the answer may come as soon as the bytes leave.
    waiter->answers = m_client.incomingPackets().listen(
        &m_client,
        [waiter, answers](const NiimbotPacket &packet) {
            // Matching is by command code alone; packets with other codes leave the waiter pending
            // until its time limit.
            if (answers.contains(packet.command))
                waiter->settle([&packet](QPromise<NiimbotPacket> &p) { p.addResult(packet); });
        },
        [waiter](const foundation::StreamError &error) { waiter->fail(error.error); },
        [waiter] { waiter->fail(std::make_exception_ptr(PrinterNotConnectedError())); });
    // In that case the end callback ran inside listen(), while `answers` was still empty, so
    // settle() had no live subscription to cancel and the one just stored is cancelled here.
    if (waiter->settled) // the stream had already ended
        waiter->answers.cancel();
    // The timer starts before the write, so the limit covers sending the request as well as
    // waiting for the reply.
    waiter->timeout = m_client.timers().singleShot(kAnswerTimeout, &m_client, [waiter, what] {
        waiter->fail(std::make_exception_ptr(PrinterError(silenceText(what))));
    });
    // A successful write settles nothing, because the answer is still to come; only a failed write
    // ends the wait early.
    foundation::onSettled(m_client.sendRaw(PacketGenerator::bytesFor(request)), &m_client, [waiter](QFuture<void> written) {
        try {
            written.waitForFinished();
        } catch (...) {
            waiter->fail(std::current_exception());
        }
    });
    return future;
}

QFuture<void> Abstraction::sendExpectingOk(const NiimbotPacket &request, ResponseCommandId answer, const QString &what)
{
    return foundation::onSettled(send(request, {std::uint8_t(answer)}, what), &m_client, [what](const NiimbotPacket &packet) {
        // Only a first byte of 0 counts as a refusal. An answer without data, or with any other
        // first byte, is accepted.
        if (!packet.data.isEmpty() && packet.data[0] == 0)
            throw PrinterError(QStringLiteral("The printer refused %1").arg(what));
    });
}

QFuture<ConnectResult> Abstraction::connect()
{
    return foundation::onSettled(send(PacketGenerator::connect(), {std::uint8_t(ResponseCommandId::Connect)}, QStringLiteral("Connect")), &m_client, [](const NiimbotPacket &packet) {
            if (packet.data.isEmpty())
                throw PrinterError(invalidAnswerText(QStringLiteral("Connect")));
            return connectResultFromByte(std::uint8_t(packet.data[0]));
        });
}

QFuture<void> Abstraction::heartbeat()
{
    // Any of the four heartbeat codes will do, and the reply's data is ignored: the call only
    // establishes that the printer answered.
    const QList<std::uint8_t> answers{
        std::uint8_t(ResponseCommandId::HeartbeatAdvanced1), std::uint8_t(ResponseCommandId::HeartbeatUnknown),
        std::uint8_t(ResponseCommandId::HeartbeatAdvanced2), std::uint8_t(ResponseCommandId::HeartbeatBasic)};
    return foundation::onSettled(send(PacketGenerator::heartbeat(), answers, QStringLiteral("Heartbeat")), &m_client, [](const NiimbotPacket &) {});
}

QFuture<int> Abstraction::getModelId()
{
    // For ModelId this is 0x40 + 8 = 0x48, the one code accepted as the reply.
    const auto answer = std::uint8_t(kPrinterInfoAnswerBase + std::uint8_t(PrinterInfoKey::ModelId));
    return foundation::onSettled(send(PacketGenerator::printerInfo(PrinterInfoKey::ModelId), {answer}, QStringLiteral("PrinterInfo")), &m_client, [](const NiimbotPacket &packet) {
            const std::optional<int> id = readU16(packet.data, 0);
            if (!id)
                throw PrinterError(invalidAnswerText(QStringLiteral("PrinterInfo")));
            return *id;
        });
}

QFuture<void> Abstraction::setDensity(int density)
{
    return sendExpectingOk(PacketGenerator::setDensity(density), ResponseCommandId::SetDensity, QStringLiteral("SetDensity"));
}

QFuture<void> Abstraction::setLabelType(int labelType)
{
    return sendExpectingOk(PacketGenerator::setLabelType(labelType), ResponseCommandId::SetLabelType,
                           QStringLiteral("SetLabelType"));
}

QFuture<void> Abstraction::printStart(int totalPages)
{
    return sendExpectingOk(PacketGenerator::printStart(totalPages), ResponseCommandId::PrintStart, QStringLiteral("PrintStart"));
}

QFuture<void> Abstraction::pageStart()
{
    return sendExpectingOk(PacketGenerator::pageStart(), ResponseCommandId::PageStart, QStringLiteral("PageStart"));
}

QFuture<void> Abstraction::setPageSize(int rows, int cols)
{
    return sendExpectingOk(PacketGenerator::setPageSize(rows, cols), ResponseCommandId::SetPageSize,
                           QStringLiteral("SetPageSize"));
}

QFuture<void> Abstraction::setPrintQuantity(int copies)
{
    return sendExpectingOk(PacketGenerator::printQuantity(copies), ResponseCommandId::PrintQuantity,
                           QStringLiteral("PrintQuantity"));
}

QFuture<void> Abstraction::sendImage(const EncodedImage &image)
{
    // Writes leave in call order, so the last one finishing means every row has gone.
    QFuture<void> last = QtFuture::makeReadyFuture();
    // An image without rows skips the loop and returns the future that is already finished.
    for (const NiimbotPacket &row : PacketGenerator::imageRows(image))
        last = m_client.sendRaw(PacketGenerator::bytesFor(row));
    return last;
}

QFuture<void> Abstraction::pageEnd()
{
    return sendExpectingOk(PacketGenerator::pageEnd(), ResponseCommandId::PageEnd, QStringLiteral("PageEnd"));
}

QFuture<void> Abstraction::printEnd()
{
    return sendExpectingOk(PacketGenerator::printEnd(), ResponseCommandId::PrintEnd, QStringLiteral("PrintEnd"));
}

QFuture<PrintStatus> Abstraction::getPrintStatus()
{
    return foundation::onSettled(send(PacketGenerator::printStatus(), {std::uint8_t(ResponseCommandId::PrintStatus)}, QStringLiteral("PrintStatus")), &m_client, [](const NiimbotPacket &packet) {
            const std::optional<PrintStatus> status = PrintStatus::fromBytes(packet.data);
            if (!status)
                throw PrinterError(invalidAnswerText(QStringLiteral("PrintStatus")));
            return *status;
        });
}

// Asks for the status, then calls itself after a pause with one poll fewer. Starting from 100, it
// sends at most 100 requests with 99 pauses of 100 ms between them, so giving up takes at least
// 9.9 seconds plus the answer times.
QFuture<void> Abstraction::waitUntilPrinted(int pollsLeft)
{
    return foundation::onSettled(getPrintStatus(), &m_client, [this, pollsLeft](const PrintStatus &status) -> QFuture<void> {
                  // The error is checked before the page count, so a status that carries both
                  // fails the job.
                  if (status.error != 0)
                      return foundation::failedFuture<void>(PrinterError(printerErrorText(status.error)));
                  // One page is enough because printImage() starts each job with a total of one
                  // page and a quantity of 1.
                  if (status.pagesPrinted >= 1)
                      return QtFuture::makeReadyFuture();
                  if (pollsLeft <= 1)
                      return foundation::failedFuture<void>(PrinterError(QStringLiteral("The printer did not finish the label")));
                  return foundation::onSettled(m_client.timers().delay(kStatusPollInterval, &m_client), &m_client,
                                               [this, pollsLeft] { return waitUntilPrinted(pollsLeft - 1); })
                      .unwrap();
              })
        .unwrap();
}

QFuture<void> Abstraction::printImage(const EncodedImage &image, int density, int labelType)
{
    QObject *context = &m_client;
    // How far the job got, so that a failure can close what was opened.
    struct JobProgress {
        bool printOpen = false;
        bool pageOpen = false;
    };
    auto job = std::make_shared<JobProgress>();
    // A step returns a future of its own; unwrapping it makes the following step wait for that
    // command's answer and not merely for its sending.
    const auto next = [context](QFuture<void> previous, auto step) { return foundation::onSettled(previous, context, step).unwrap(); };
    // Density and label type come before either flag is set, so a failure in them has nothing to
    // end and is simply passed on.
    QFuture<void> steps = setDensity(density);
    steps = next(steps, [this, labelType] { return setLabelType(labelType); });
    steps = next(steps, [this, job] {
        // Set before the command is sent: if the answer is lost, the printer may have opened the
        // job all the same, and the cleanup must still end it. The page flag below follows the
        // same rule.
        job->printOpen = true;
        return printStart(1);
    });
    steps = next(steps, [this, job] {
        job->pageOpen = true;
        return pageStart();
    });
    steps = next(steps, [this, rows = image.rows, cols = image.cols] { return setPageSize(rows, cols); });
    steps = next(steps, [this] { return setPrintQuantity(1); });
    // The image is captured by value because this step runs long after printImage() has returned,
    // when the caller's reference may no longer be valid.
    steps = next(steps, [this, image] { return sendImage(image); });
    steps = next(steps, [this, job] {
        // Cleared before sending, so that a failing page end is not sent a second time by the
        // cleanup. The print flag is cleared in the same way before print end.
        job->pageOpen = false;
        return pageEnd();
    });
    // Polling sits between page end and print end. If it fails, the page flag is already false and
    // the print flag still true, so the cleanup sends only print end.
    steps = next(steps, [this] { return waitUntilPrinted(kStatusPolls); });
    steps = next(steps, [this, job] {
        job->printOpen = false;
        return printEnd();
    });
    return foundation::onSettled(steps, context, [this, job](QFuture<void> done) -> QFuture<void> {
        try {
            done.waitForFinished();
            return QtFuture::makeReadyFuture();
        } catch (const PrinterNotConnectedError &) {
            throw; // nothing can reach the printer any more
        } catch (...) {
            return endJobAfterFailure(job->pageOpen, job->printOpen, std::current_exception());
        }
    }).unwrap();
}

QFuture<void> Abstraction::endJobAfterFailure(bool pageOpen, bool printOpen, std::exception_ptr failure)
{
    // Best effort: a printer left inside a job refuses the next one, so the page and the job are
    // ended whatever their answers; the caller still gets the first failure.
    QObject *context = &m_client;
    // Taking the settled future itself lets this handler see a failure and swallow it, so the next
    // cleanup step still runs.
    const auto ignoreFailure = [](QFuture<void> step) {
        try {
            step.waitForFinished();
        } catch (...) {
        }
    };
    // The page is ended before the job that contains it, and print end waits until the page end
    // has been answered or has failed.
    QFuture<void> steps = pageOpen ? foundation::onSettled(pageEnd(), context, ignoreFailure) : QtFuture::makeReadyFuture();
    if (printOpen)
        steps = foundation::onSettled(steps, context, [this, ignoreFailure] { return foundation::onSettled(printEnd(), &m_client, ignoreFailure); }).unwrap();
    return foundation::onSettled(steps, context, [failure] { std::rethrow_exception(failure); });
}

} // namespace prentor
