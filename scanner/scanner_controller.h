#pragma once

#include "scanner/camera_frame.h"
#include "scanner/detected_code.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>

namespace foundation {
class Clock;
}

namespace scanner {

class CameraAccess;
class CodeScanner;
class FrameSource;

// The camera of one scanning page: the page creates it, its scanner view starts the camera on it,
// and the page releases it when it goes (the destructor releases too). Frames are shown by the
// view and decoded by the controller's CodeScanner; detections come out of `detected`.
class ScannerController : public QObject {
    Q_OBJECT
public:
    explicit ScannerController(QObject *parent = nullptr);
    ~ScannerController() override;

    // Opens the camera of `access` and starts it; does nothing once started or released, or when
    // there is no camera. Answers whether the camera runs.
    bool start(const CameraAccess &access, std::shared_ptr<foundation::Clock> clock);
    bool isRunning() const { return m_source != nullptr; }

    void switchCamera();
    // Turns the torch on or off (where the camera has one).
    void switchTorch();
    bool isTorchOn() const;
    // Stops the camera and lets it go; the controller does nothing afterwards.
    void release();
    bool isReleased() const { return m_released; }

    // The newest frame (null before the first).
    const CameraFrame &latestFrame() const { return m_latest; }
    // The decoder (null until started).
    CodeScanner *codeScanner() const { return m_scanner; }

signals:
    void frameArrived();
    void detected(const QList<scanner::DetectedCode> &codes);

private:
    std::shared_ptr<FrameSource> m_source;
    CodeScanner *m_scanner = nullptr; // a child, deleted on release
    CameraFrame m_latest;
    bool m_released = false;
};

} // namespace scanner
