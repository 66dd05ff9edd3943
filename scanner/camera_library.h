#pragma once

#include "scanner/frame_source.h"

#include <QString>

#include <optional>

// The Qt Multimedia camera (QtCameraFrameSource) lives in a library of its own ("camera_frames.so"
// in the program's data folder), loaded when a scanning page first asks for a camera: the media
// libraries it needs are not loaded at start-up.
using CameraCountFunction = int (*)();
using OpenCameraFunction = scanner::FrameSource *(*)();
inline constexpr const char *kCameraLibrary = "camera_frames.so";
inline constexpr const char *kCameraCountFunction = "ordova_camera_count";
inline constexpr const char *kOpenCameraFunction = "ordova_open_camera";

namespace scanner {

// The device's cameras through the camera library in `dataFolder`; no camera when the library
// is missing or finds none. Whether there is a camera is asked once and kept: every code field
// of a form asks before it offers scanning.
class QtCameraAccess final : public CameraAccess {
public:
    explicit QtCameraAccess(QString dataFolder);
    bool hasCamera() const override;
    std::shared_ptr<FrameSource> open() const override;

private:
    // The library's function, or null; the library stays loaded for the rest of the run.
    template <typename F>
    F resolve(const char *name) const;

    QString m_libraryPath;
    mutable std::optional<bool> m_hasCamera;
};

} // namespace scanner
