/*
 * Passes camera frames one at a time to a single worker thread and brings the codes back to the
 * scanner's thread by a queued call. `submit` pairs a frame with its crop and starts it or parks
 * it in `m_waiting`; `finished` starts the parked one before it emits anything. The busy flag, the
 * parked job and the last report stay on the scanner's thread, so they need no lock.
 */
#include "scanner/code_scanner.h"

#include "foundation/clock.h"
#include "scanner/code_decoding.h"
#include "scanner/cover_fit.h"

#include <QThreadPool>

namespace scanner {

CodeScanner::CodeScanner(std::shared_ptr<foundation::Clock> clock, Decode decode, QObject *parent)
    : QObject(parent), m_clock(std::move(clock)), m_decode(decode ? std::move(decode) : Decode(&decodeCodes)),
      m_worker(std::make_unique<QThreadPool>())
{
    m_worker->setMaxThreadCount(1);
}

CodeScanner::~CodeScanner()
{
    // With the parked job gone and the pool drained, no worker still uses `this`. Qt drops queued
    // calls to a destroyed object.
    m_waiting.reset();
    m_worker->waitForDone();
}

void CodeScanner::setDetectionWindow(std::optional<QRectF> window, QSizeF viewSize)
{
    m_window = window;
    m_viewSize = viewSize;
}

std::optional<QRect> CodeScanner::cropFor(QSize frameSize) const
{
    if (!m_window)
        return std::nullopt;
    return CoverFit::of(frameSize, m_viewSize).viewToFrame(*m_window, frameSize);
}

void CodeScanner::submit(const CameraFrame &frame)
{
    if (frame.isNull())
        return;
    Job job{frame, cropFor(frame.size())};
    if (m_decoding)
        m_waiting = std::move(job);
    else
        start(std::move(job));
}

void CodeScanner::start(Job job)
{
    m_decoding = true;
    m_worker->start([this, decode = m_decode, job = std::move(job)]() mutable {
        const QList<DetectedCode> codes = decode(job.frame.luminance(), job.crop);
        // The frame goes back with the answer, so that its pixels are let go on the main thread.
        QMetaObject::invokeMethod(
            this, [this, codes, frame = std::move(job.frame)] { finished(codes); }, Qt::QueuedConnection);
    });
}

void CodeScanner::finished(const QList<DetectedCode> &codes)
{
    m_decoding = false;
    if (m_waiting) {
        Job next = std::move(*m_waiting);
        m_waiting.reset();
        start(std::move(next));
    }
    emit frameDecoded(codes);
    if (codes.isEmpty())
        return;
    const QStringList texts = rawTextsOf(codes);
    const foundation::DateTime now = m_clock->now();
    // The same texts in the same order are held back at 999 ms and reported again at 1000 ms. A
    // frame without codes returns above and leaves the last report standing.
    if (texts == m_lastReport && m_lastReportAt && m_lastReportAt->microsecondsTo(now) < repeatAfterMs * 1000)
        return;
    m_lastReport = texts;
    m_lastReportAt = now;
    emit detected(codes);
}

} // namespace scanner
