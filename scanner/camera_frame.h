#pragma once

#include <QImage>
#include <QSize>

#include <memory>

namespace scanner {

// How the bytes of a frame's luminance-bearing plane are laid out: one grey byte per pixel (a Y
// plane, possibly interleaved with chroma through the pixel stride), or packed colour bytes in the
// order named (x: an ignored or alpha byte).
enum class PixelLayout { gray, rgb, bgr, rgbx, bgrx, xrgb, xbgr };

// A view of a frame's pixels from which luminance is read as it lies in memory: no copy, no
// conversion. Valid while the frame it came from is alive.
struct LuminanceView {
    const uchar *data = nullptr;
    int width = 0;
    int height = 0;
    int rowStride = 0;
    // Bytes from one pixel to the next (0: the layout's own size).
    int pixStride = 0;
    PixelLayout layout = PixelLayout::gray;
};

// The pixels of one camera frame, kept alive (and mapped, for a video frame) while any frame
// refers to them. Implementations are immutable and may be read from any thread.
class FrameBuffer {
public:
    virtual ~FrameBuffer() = default;
    virtual QSize size() const = 0;
    virtual LuminanceView luminance() const = 0;
    // The frame as a picture to show (may convert; only the view calls it).
    virtual QImage image() const = 0;
};

// One frame from a frame source: a shared handle to its pixels. Copies are cheap.
class CameraFrame {
public:
    CameraFrame() = default;
    explicit CameraFrame(std::shared_ptr<const FrameBuffer> buffer) : m_buffer(std::move(buffer)) {}

    // A frame over a picture's own pixels. Greyscale and 24- or 32-bit RGB pictures are read in
    // place; a picture of another format is turned into greyscale once, here.
    static CameraFrame fromImage(const QImage &image);

    bool isNull() const { return !m_buffer; }
    QSize size() const { return m_buffer ? m_buffer->size() : QSize(); }
    LuminanceView luminance() const { return m_buffer ? m_buffer->luminance() : LuminanceView{}; }
    QImage image() const { return m_buffer ? m_buffer->image() : QImage(); }
    const std::shared_ptr<const FrameBuffer> &buffer() const { return m_buffer; }

private:
    std::shared_ptr<const FrameBuffer> m_buffer;
};

// The frame buffer of a QImage (fromImage).
class ImageFrameBuffer final : public FrameBuffer {
public:
    explicit ImageFrameBuffer(QImage image);
    QSize size() const override { return m_image.size(); }
    LuminanceView luminance() const override;
    QImage image() const override { return m_image; }
    // The layout a picture format is read in place with; false when it needs converting.
    static bool layoutOf(QImage::Format format, PixelLayout &layout);

private:
    QImage m_image;
    PixelLayout m_layout = PixelLayout::gray;
};

inline CameraFrame CameraFrame::fromImage(const QImage &image)
{
    return CameraFrame(std::make_shared<const ImageFrameBuffer>(image));
}

inline ImageFrameBuffer::ImageFrameBuffer(QImage image) : m_image(std::move(image))
{
    if (!layoutOf(m_image.format(), m_layout)) {
        m_image = m_image.convertToFormat(QImage::Format_Grayscale8);
        m_layout = PixelLayout::gray;
    }
}

inline bool ImageFrameBuffer::layoutOf(QImage::Format format, PixelLayout &layout)
{
    // 32-bit ARGB pictures are words 0xAARRGGBB: their bytes run B, G, R, A on little-endian machines.
    constexpr bool little = Q_BYTE_ORDER == Q_LITTLE_ENDIAN;
    switch (format) {
    case QImage::Format_Grayscale8: layout = PixelLayout::gray; return true;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: layout = little ? PixelLayout::bgrx : PixelLayout::xrgb; return true;
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied: layout = PixelLayout::rgbx; return true;
    case QImage::Format_RGB888: layout = PixelLayout::rgb; return true;
    case QImage::Format_BGR888: layout = PixelLayout::bgr; return true;
    default: return false;
    }
}

inline LuminanceView ImageFrameBuffer::luminance() const
{
    return {m_image.constBits(), m_image.width(), m_image.height(), int(m_image.bytesPerLine()), 0, m_layout};
}

} // namespace scanner
