#pragma once

#include "scanner/frame_source.h"

#include <functional>

namespace scanner {

// A frame source the test drives: it hands on the frames pushed into it while started, and
// records what was asked of the camera.
class FakeFrameSource final : public FrameSource {
public:
    explicit FakeFrameSource(int cameraCount = 1, bool torchSupported = true)
        : m_cameraCount(cameraCount), m_torchSupported(torchSupported)
    {
    }

    void setFrameHandler(FrameHandler handler) override { m_handler = std::move(handler); }
    void start() override { m_active = true; ++m_starts; }
    void stop() override { m_active = false; m_torch = false; }
    bool isActive() const override { return m_active; }
    void switchCamera() override { m_camera = m_cameraCount > 0 ? (m_camera + 1) % m_cameraCount : 0; }
    bool isTorchSupported() const override { return m_torchSupported; }
    void setTorch(bool on) override { m_torch = m_torchSupported && on; }
    bool isTorchOn() const override { return m_torch; }

    // Hands the frame on when started; answers whether it was.
    bool push(const CameraFrame &frame)
    {
        if (!m_active || !m_handler)
            return false;
        m_handler(frame);
        return true;
    }
    bool push(const QImage &image) { return push(CameraFrame::fromImage(image)); }

    int camera() const { return m_camera; }
    int starts() const { return m_starts; }

private:
    FrameHandler m_handler;
    int m_cameraCount;
    bool m_torchSupported;
    bool m_active = false;
    bool m_torch = false;
    int m_camera = 0;
    int m_starts = 0;
};

// Camera access over a fixed source (null: no camera), for tests and the component gallery.
class FixedCameraAccess final : public CameraAccess {
public:
    explicit FixedCameraAccess(std::shared_ptr<FrameSource> source) : m_source(std::move(source)) {}
    bool hasCamera() const override { return m_source != nullptr; }
    std::shared_ptr<FrameSource> open() const override { return m_source; }

private:
    std::shared_ptr<FrameSource> m_source;
};

} // namespace scanner
