#pragma once

#include "scanner/camera_frame.h"

#include <functional>

namespace scanner {

// Where camera frames come from: a camera of the device (QtCameraFrameSource) or frames a test
// pushes (FakeFrameSource). Used on the main thread; frames are handed over on it too.
// A plain interface (no QObject), so that a source may live in a library loaded at run time.
class FrameSource {
public:
    using FrameHandler = std::function<void(const CameraFrame &)>;

    virtual ~FrameSource() = default;

    // Receives every frame while the source is started.
    virtual void setFrameHandler(FrameHandler handler) = 0;
    virtual void start() = 0;
    // Stops the frames and lets the camera go.
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

    // Moves on to the next camera (after the last: the first).
    virtual void switchCamera() = 0;
    virtual bool isTorchSupported() const = 0;
    virtual void setTorch(bool on) = 0;
    virtual bool isTorchOn() const = 0;
};

// Opens the device's cameras: whether there is one, and a source over the default one.
class CameraAccess {
public:
    virtual ~CameraAccess() = default;
    virtual bool hasCamera() const = 0;
    // Null when there is no camera.
    virtual std::shared_ptr<FrameSource> open() const = 0;
};

} // namespace scanner
