/*
 * Resolves the camera library's functions by name when needed; a missing file or symbol gives a
 * null pointer, which both callers test before calling.
 */
#include "scanner/camera_library.h"

#include <QFileInfo>
#include <QLibrary>

namespace scanner {

QtCameraAccess::QtCameraAccess(QString dataFolder) : m_libraryPath(dataFolder + u'/' + QLatin1String(kCameraLibrary)) {}

template <typename F>
F QtCameraAccess::resolve(const char *name) const
{
    if (!QFileInfo::exists(m_libraryPath))
        return nullptr;
    QLibrary library(m_libraryPath);
    return reinterpret_cast<F>(library.resolve(name));
}

bool QtCameraAccess::hasCamera() const
{
    // A negative answer is kept too, so a camera connected later goes unnoticed by this object.
    if (!m_hasCamera) {
        const auto count = resolve<CameraCountFunction>(kCameraCountFunction);
        m_hasCamera = count && count() > 0;
    }
    return *m_hasCamera;
}

std::shared_ptr<FrameSource> QtCameraAccess::open() const
{
    const auto open = resolve<OpenCameraFunction>(kOpenCameraFunction);
    // The returned pointer takes ownership of the source the library created.
    return open && hasCamera() ? std::shared_ptr<FrameSource>(open()) : nullptr;
}

} // namespace scanner
