/*
 * Feeds camera frames from Qt's capture session to a handler, reading luminance straight from the
 * mapped video memory where the pixel format allows it and converting to an image otherwise. The
 * device list is read once, at construction, and `m_index` walks through it. Switching replaces
 * the QCamera while session, sink and handler stay. `m_camera` is null when the device has no
 * camera, and the methods then do nothing or answer false.
 */
#include "scanner/qt_camera/qt_camera_frame_source.h"

#include "scanner/camera_library.h"

#include <QCamera>
#include <QMediaDevices>
#include <QVideoFrame>

#include <algorithm>
#include <optional>

namespace scanner {

namespace {

// Where the luminance of a frame format lies: the first plane, read with this layout, starting
// `offset` bytes in, `pixStride` bytes apart.
struct LuminancePlane {
    PixelLayout layout;
    int offset = 0;
    int pixStride = 0;
};

// In the planar formats the first plane is pure luminance, so offset and step stay 0; ZXing takes
// a step of 0 as the layout's own pixel size.
std::optional<LuminancePlane> planeOf(QVideoFrameFormat::PixelFormat format)
{
    using F = QVideoFrameFormat;
    switch (format) {
    case F::Format_Y8:
    case F::Format_NV12:
    case F::Format_NV21:
    case F::Format_YUV420P:
    case F::Format_YUV422P:
    case F::Format_YV12:
    case F::Format_IMC1:
    case F::Format_IMC2:
    case F::Format_IMC3:
    case F::Format_IMC4: return LuminancePlane{PixelLayout::gray};
    // Packed 4:2:2 puts a colour byte between luminance bytes: here they lie at 0, 2, 4, in UYVY
    // at 1, 3, 5.
    case F::Format_YUYV: return LuminancePlane{PixelLayout::gray, 0, 2};
    case F::Format_UYVY: return LuminancePlane{PixelLayout::gray, 1, 2};
    case F::Format_ARGB8888:
    case F::Format_ARGB8888_Premultiplied:
    case F::Format_XRGB8888: return LuminancePlane{PixelLayout::xrgb};
    case F::Format_BGRA8888:
    case F::Format_BGRA8888_Premultiplied:
    case F::Format_BGRX8888: return LuminancePlane{PixelLayout::bgrx};
    case F::Format_ABGR8888:
    case F::Format_XBGR8888: return LuminancePlane{PixelLayout::xbgr};
    case F::Format_RGBA8888:
    case F::Format_RGBX8888: return LuminancePlane{PixelLayout::rgbx};
    default: return std::nullopt;
    }
}

// A video frame kept mapped for reading while any copy of the camera frame lives.
class VideoFrameBuffer final : public FrameBuffer {
public:
    VideoFrameBuffer(QVideoFrame frame, LuminancePlane plane) : m_frame(std::move(frame)), m_plane(plane)
    {
        // The mapping lasts until the destructor, because the views given out by `luminance` point
        // into the mapped bytes.
        m_mapped = m_frame.map(QVideoFrame::ReadOnly);
    }
    ~VideoFrameBuffer() override
    {
        if (m_mapped)
            m_frame.unmap();
    }
    bool isMapped() const { return m_mapped; }
    QSize size() const override { return m_frame.size(); }
    LuminanceView luminance() const override
    {
        if (!m_mapped)
            return {};
        return {m_frame.bits(0) + m_plane.offset, m_frame.width(), m_frame.height(), m_frame.bytesPerLine(0),
                m_plane.pixStride, m_plane.layout};
    }
    QImage image() const override { return m_frame.toImage(); }

private:
    mutable QVideoFrame m_frame;
    LuminancePlane m_plane;
    bool m_mapped = false;
};

} // namespace

QtCameraFrameSource::QtCameraFrameSource() : m_devices(QMediaDevices::videoInputs())
{
    const QCameraDevice preferred = QMediaDevices::defaultVideoInput();
    // `indexOf` gives -1 when the default camera is not in the list; the first one is taken then.
    m_index = std::max<int>(0, m_devices.indexOf(preferred));
    m_session.setVideoSink(&m_sink);
    connect(&m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
        if (m_handler && frame.isValid())
            m_handler(frameOf(frame));
    });
    useCamera(m_index);
}

QtCameraFrameSource::~QtCameraFrameSource()
{
    // The handler goes first, so a frame arriving during the stop no longer reaches whoever set
    // it.
    m_handler = {};
    stop();
}

CameraFrame QtCameraFrameSource::frameOf(const QVideoFrame &frame)
{
    if (const std::optional<LuminancePlane> plane = planeOf(frame.pixelFormat())) {
        auto buffer = std::make_shared<VideoFrameBuffer>(frame, *plane);
        // A frame that cannot be mapped falls through to the conversion below too.
        if (buffer->isMapped())
            return CameraFrame(std::move(buffer));
    }
    // A format without a readable luminance plane (compressed, 16-bit): converted once.
    return CameraFrame::fromImage(frame.toImage());
}

void QtCameraFrameSource::useCamera(int index)
{
    // Both states are read from the old camera, so they must be taken before it is deleted.
    const bool wasActive = isActive();
    const bool torch = isTorchOn();
    delete m_camera;
    m_camera = nullptr;
    if (m_devices.isEmpty())
        return;
    // Wraps around: with 3 cameras, index 3 becomes 0.
    m_index = index % m_devices.size();
    m_camera = new QCamera(m_devices[m_index], this);
    m_session.setCamera(m_camera);
    if (wasActive) {
        m_camera->start();
        // Has no effect when the new camera lacks a torch.
        setTorch(torch);
    }
}

void QtCameraFrameSource::start()
{
    if (m_camera)
        m_camera->start();
}

void QtCameraFrameSource::stop()
{
    if (m_camera) {
        // The torch mode belongs to the QCamera, which survives a stop; cleared here, a later
        // start begins with the torch off.
        setTorch(false);
        m_camera->stop();
    }
}

bool QtCameraFrameSource::isActive() const
{
    return m_camera && m_camera->isActive();
}

void QtCameraFrameSource::switchCamera()
{
    if (m_devices.size() > 1)
        useCamera(m_index + 1);
}

bool QtCameraFrameSource::isTorchSupported() const
{
    return m_camera && m_camera->isTorchModeSupported(QCamera::TorchOn);
}

void QtCameraFrameSource::setTorch(bool on)
{
    if (isTorchSupported())
        m_camera->setTorchMode(on ? QCamera::TorchOn : QCamera::TorchOff);
}

bool QtCameraFrameSource::isTorchOn() const
{
    return m_camera && m_camera->torchMode() == QCamera::TorchOn;
}

} // namespace scanner

// C linkage keeps the exported names unmangled, so they can be looked up by plain name in the
// loaded library.
extern "C" Q_DECL_EXPORT int ordova_camera_count()
{
    return int(QMediaDevices::videoInputs().size());
}

// The caller owns the new source. FrameSource has a virtual destructor, so it can be deleted
// through the interface.
extern "C" Q_DECL_EXPORT scanner::FrameSource *ordova_open_camera()
{
    return new scanner::QtCameraFrameSource;
}
