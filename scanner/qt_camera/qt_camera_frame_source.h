#pragma once

#include "scanner/frame_source.h"

#include <QCameraDevice>
#include <QList>
#include <QMediaCaptureSession>
#include <QObject>
#include <QVideoSink>

class QCamera;
class QVideoFrame;

namespace scanner {

// The device's cameras through Qt Multimedia: a capture session feeding a video sink, whose
// frames are handed on as they are, mapped (no converted copy), on the main thread. Built into
// the camera library that QtCameraAccess loads.
class QtCameraFrameSource final : public QObject, public FrameSource {
    Q_OBJECT
public:
    QtCameraFrameSource();
    ~QtCameraFrameSource() override;

    void setFrameHandler(FrameHandler handler) override { m_handler = std::move(handler); }
    void start() override;
    void stop() override;
    bool isActive() const override;
    void switchCamera() override;
    bool isTorchSupported() const override;
    void setTorch(bool on) override;
    bool isTorchOn() const override;

    // The frame's pixels, read in place when their layout carries luminance as it is.
    static CameraFrame frameOf(const QVideoFrame &frame);

private:
    void useCamera(int index);

    FrameHandler m_handler;
    QList<QCameraDevice> m_devices;
    int m_index = 0;
    QMediaCaptureSession m_session;
    QCamera *m_camera = nullptr;
    QVideoSink m_sink;
};

} // namespace scanner
