// Reading codes out of a camera frame: any pixels, in any of the frame layouts, whole or in a
// crop, then put in reading order.
//
// Input: [width byte][layout byte][crop: 4 bytes, or none when the layout byte's top bit is clear][pixels].
#include "fuzz/fuzz_target.h"

#include "scanner/code_decoding.h"

ORDOVA_FUZZ_TARGET(scanned_codes)
{
    if (size < 2)
        return 0;
    const int width = 1 + data[0] % 96;
    const auto layout = static_cast<scanner::PixelLayout>((data[1] & 0x7f) % 7);
    const bool cropped = data[1] & 0x80;
    std::size_t at = 2;
    std::optional<QRect> crop;
    if (cropped) {
        if (size < at + 4)
            return 0;
        crop = QRect(int(data[at]) - 8, int(data[at + 1]) - 8, data[at + 2], data[at + 3]);
        at += 4;
    }
    const int pixelBytes = layout == scanner::PixelLayout::gray ? 1 : (layout == scanner::PixelLayout::rgb || layout == scanner::PixelLayout::bgr ? 3 : 4);
    const int rowStride = width * pixelBytes;
    const int height = int((size - at) / std::size_t(rowStride));
    if (height == 0)
        return 0;
    scanner::LuminanceView view;
    view.data = data + at;
    view.width = width;
    view.height = height;
    view.rowStride = rowStride;
    view.layout = layout;
    QList<scanner::DetectedCode> codes = scanner::decodeCodes(view, crop);
    scanner::sortInReadingOrder(codes);
    return 0;
}
