#pragma once

#include "foundation/date_time.h"
#include "scanner/camera_frame.h"
#include "scanner/detected_code.h"

#include <QList>
#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QThreadPool;

namespace foundation {
class Clock;
}

namespace scanner {

// Finds the codes in camera frames on a worker thread. One frame decodes at a time; a frame
// submitted meanwhile waits, and a newer one replaces it (none queue up), so a slow decode drops
// frames instead of falling behind. The codes of a frame are reported (`detected`) in reading
// order when they differ from the last report or that report is at least a second old, so a code
// held in view does not fire at every frame. Lives on the main thread.
class CodeScanner : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 repeatAfterMs = 1000;
    // The decoding step (decodeCodes by default); tests may slow it down.
    using Decode = std::function<QList<DetectedCode>(const LuminanceView &, const std::optional<QRect> &)>;

    explicit CodeScanner(std::shared_ptr<foundation::Clock> clock, Decode decode = {}, QObject *parent = nullptr);
    // Waits for a decode still running.
    ~CodeScanner() override;

    // Codes are looked for only under `window`, a rectangle of a view of `viewSize` that shows
    // the frames filled in (cover fit). Without a window the whole frame is read.
    void setDetectionWindow(std::optional<QRectF> window, QSizeF viewSize);
    // The frame pixels read for a frame of `frameSize` (none: all of it).
    std::optional<QRect> cropFor(QSize frameSize) const;

    // Decodes the frame now, or after the running decode (replacing a frame already waiting).
    void submit(const CameraFrame &frame);
    bool isDecoding() const { return m_decoding; }
    bool hasWaitingFrame() const { return m_waiting.has_value(); }

signals:
    // Every decoded frame's codes (also none), before the repeat rule.
    void frameDecoded(const QList<scanner::DetectedCode> &codes);
    // The codes to act on.
    void detected(const QList<scanner::DetectedCode> &codes);

private:
    struct Job {
        CameraFrame frame;
        std::optional<QRect> crop;
    };
    void start(Job job);
    void finished(const QList<DetectedCode> &codes);

    std::shared_ptr<foundation::Clock> m_clock;
    Decode m_decode;
    std::unique_ptr<QThreadPool> m_worker;
    std::optional<QRectF> m_window;
    QSizeF m_viewSize;
    bool m_decoding = false;
    std::optional<Job> m_waiting;
    QStringList m_lastReport;
    std::optional<foundation::DateTime> m_lastReportAt;
};

} // namespace scanner
