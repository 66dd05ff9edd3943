#include "pagepress/pdf_image.h"

#include <QPainter>

#include <cstring>
#include <optional>
#include <stdexcept>

#include <zlib.h>

namespace pagepress {

namespace {

// zlib's default compression fed piece by piece.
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

// PDF's run-length encoding (RunLengthDecode): a length byte, then either 1 to 128 bytes as
// they are (length 0 to 127) or one byte repeated 2 to 128 times (length 257 - count).
void appendRuns(const uchar *bytes, qsizetype count, QByteArray &out)
{
    qsizetype at = 0;
    while (at < count) {
        const qsizetype longest = std::min<qsizetype>(count - at, 128);
        qsizetype run = 1;
        while (run < longest && bytes[at + run] == bytes[at])
            ++run;
        if (run > 1) {
            out += static_cast<char>(257 - run);
            out += static_cast<char>(bytes[at]);
            at += run;
            continue;
        }
        // Bytes as they are, up to where two alike start a run.
        const qsizetype start = at++;
        while (at < count && at - start < 128 && !(at + 1 < count && bytes[at] == bytes[at + 1]))
            ++at;
        out += static_cast<char>(at - start - 1);
        out.append(reinterpret_cast<const char *>(bytes + start), at - start);
    }
}

constexpr char kEndOfRuns = static_cast<char>(128);

// The image's samples, row by row: run-length encoded and deflated in pieces. A row like the one
// above it (paper, the inside of a QR module) repeats that row's runs without looking at its
// samples. Grey stops (nullopt) at the first pixel that is not grey.
std::optional<QByteArray> encodedSamples(const QImage &pixels, bool grey)
{
    const int width = pixels.width();
    const qsizetype rowBytes = qsizetype(width) * 4;
    QByteArray samples(qsizetype(width) * (grey ? 1 : 3), Qt::Uninitialized);
    QByteArray rowRuns;
    QByteArray runs;
    Deflater deflater;
    const uchar *previous = nullptr;
    for (int y = 0; y < pixels.height(); ++y) {
        const uchar *row = pixels.constScanLine(y);
        if (!previous || std::memcmp(row, previous, rowBytes) != 0) {
            const auto *in = reinterpret_cast<const QRgb *>(row);
            auto *out = reinterpret_cast<uchar *>(samples.data());
            for (int x = 0; x < width; ++x) {
                const QRgb pixel = in[x];
                if (grey) {
                    if (qRed(pixel) != qBlue(pixel) || qGreen(pixel) != qBlue(pixel))
                        return std::nullopt;
                    *out++ = static_cast<uchar>(qBlue(pixel));
                } else {
                    *out++ = static_cast<uchar>(qRed(pixel));
                    *out++ = static_cast<uchar>(qGreen(pixel));
                    *out++ = static_cast<uchar>(qBlue(pixel));
                }
            }
            rowRuns.clear();
            appendRuns(reinterpret_cast<const uchar *>(samples.constData()), samples.size(), rowRuns);
        }
        previous = row;
        runs += rowRuns;
        if (runs.size() >= 256 * 1024) {
            deflater.add(runs);
            runs.clear();
        }
    }
    runs += kEndOfRuns;
    deflater.add(runs);
    return deflater.finish();
}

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
    PdfImage encoded{.width = pixels.width(), .height = pixels.height(), .grey = true, .encoded = {}};
    if (std::optional<QByteArray> grey = encodedSamples(pixels, true)) {
        encoded.encoded = std::move(*grey);
    } else {
        encoded.grey = false;
        encoded.encoded = *encodedSamples(pixels, false);
    }
    return encoded;
}

QByteArray deflated(QByteArrayView data)
{
    Deflater deflater;
    deflater.add(data);
    return deflater.finish();
}

} // namespace pagepress
