#include "pagepress/pdf_image.h"

#include <QPainter>

#include <stdexcept>

#include <zlib.h>

namespace pagepress {

namespace {

// zlib's default compression fed piece by piece; the output does not depend on how the input is
// cut, so an image streamed row by row compresses to the same bytes as in one piece.
class Deflater {
public:
    Deflater()
    {
        if (deflateInit(&m_stream, Z_DEFAULT_COMPRESSION) != Z_OK)
            throw std::runtime_error("page image compression could not start");
    }
    ~Deflater() { deflateEnd(&m_stream); }
    Deflater(const Deflater &) = delete;
    Deflater &operator=(const Deflater &) = delete;

    void add(QByteArrayView data) { run(data, Z_NO_FLUSH); }
    QByteArray finish()
    {
        run({}, Z_FINISH);
        return std::exchange(m_out, QByteArray());
    }

private:
    void run(QByteArrayView data, int flush)
    {
        m_stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
        m_stream.avail_in = static_cast<uInt>(data.size());
        int status = Z_OK;
        do {
            if (m_out.size() - m_used < kChunk)
                m_out.resize(std::max<qsizetype>(m_out.size() * 2, m_used + kChunk));
            m_stream.next_out = reinterpret_cast<Bytef *>(m_out.data() + m_used);
            m_stream.avail_out = static_cast<uInt>(m_out.size() - m_used);
            status = deflate(&m_stream, flush);
            if (status == Z_STREAM_ERROR)
                throw std::runtime_error("page image could not be compressed");
            m_used = m_out.size() - m_stream.avail_out;
        } while (m_stream.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
        if (flush == Z_FINISH)
            m_out.truncate(m_used);
    }

    static constexpr qsizetype kChunk = 64 * 1024;
    z_stream m_stream{};
    QByteArray m_out;
    qsizetype m_used = 0;
};

// The image as 32-bit pixels without transparency: on white wherever it is not opaque.
QImage opaqueRgb(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    QImage paper(image.size(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    painter.drawImage(QPoint(0, 0), image);
    return paper;
}

} // namespace

PdfImage PdfImage::fromImage(const QImage &image)
{
    if (image.isNull())
        throw std::runtime_error("page capture holds no image data");
    const QImage pixels = opaqueRgb(image);
    if (pixels.isNull())
        throw std::runtime_error("page image could not be converted to RGB");
    const int width = pixels.width();
    QByteArray row(qsizetype(width) * 3, Qt::Uninitialized);
    Deflater deflater;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        auto *out = reinterpret_cast<uchar *>(row.data());
        for (int x = 0; x < width; ++x) {
            *out++ = static_cast<uchar>(qRed(in[x]));
            *out++ = static_cast<uchar>(qGreen(in[x]));
            *out++ = static_cast<uchar>(qBlue(in[x]));
        }
        deflater.add(row);
    }
    return PdfImage{.width = width, .height = pixels.height(), .deflated = deflater.finish()};
}

QByteArray deflated(QByteArrayView data)
{
    Deflater deflater;
    deflater.add(data);
    return deflater.finish();
}

} // namespace pagepress
