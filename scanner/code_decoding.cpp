#include "scanner/code_decoding.h"

#include "scanner/zxing_view.h"

#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <exception>
#include <numeric>

namespace scanner {

namespace {

QList<DetectedCode> decodeIn(const ZXing::ImageView &image, const QPoint &origin)
{
    QList<DetectedCode> codes;
    ZXing::Results results;
    try {
        results = ZXing::ReadBarcodes(image, codeDecodeHints());
    } catch (const std::exception &) {
        // The decoder's detectors can fail on odd pixels (an index out of range in its Aztec
        // detector): such a frame shows no code, and the next frame is read as usual.
        return codes;
    }
    for (const ZXing::Result &result : results) {
        if (!result.isValid())
            continue;
        DetectedCode code;
        const std::string text = result.text();
        if (!text.empty() || !result.bytes().empty())
            code.rawText = QString::fromStdString(text);
        code.format = QString::fromLatin1(ZXing::ToString(result.format()));
        for (const ZXing::PointI &corner : result.position())
            code.position << QPoint(corner.x, corner.y) + origin;
        codes.append(std::move(code));
    }
    return codes;
}

// Whether `code` is one already in `codes`: the same text where one was found.
bool alreadyFound(const QList<DetectedCode> &codes, const DetectedCode &code)
{
    const QRect box = code.position.boundingRect();
    return std::any_of(codes.begin(), codes.end(), [&](const DetectedCode &known) {
        return known.rawText == code.rawText && known.format == code.format && known.position.boundingRect().intersects(box);
    });
}

// A frame with several codes is also read in overlapping tiles, 2 × 2 then 3 × 3: the decoder's locator gives up on
// some codes of a frame full of them (a sheet of labels), which it finds in a smaller part.
constexpr int kTileGrids[] = {2, 3};
constexpr int kSmallestTile = 160;
constexpr qsizetype kCodesWorthTiling = 2;

} // namespace

QList<DetectedCode> decodeCodes(const LuminanceView &view, const std::optional<QRect> &crop)
{
    if (!view.data || view.width <= 0 || view.height <= 0)
        return {};
    ZXing::ImageView image = zxingViewOf(view);
    QRect area(0, 0, view.width, view.height);
    if (crop) {
        // Only the part of the crop inside the frame: the decoder's own cropping leaves a crop
        // that starts beyond the frame with a negative size.
        area = crop->intersected(area);
        if (area.isEmpty())
            return {};
        image = image.cropped(area.x(), area.y(), area.width(), area.height());
    }
    QList<DetectedCode> codes = decodeIn(image, area.topLeft());
    // Only a frame with several codes pays for the tiles: one code alone (the usual camera view)
    // is read in one pass.
    if (codes.size() >= kCodesWorthTiling) {
        for (const int grid : kTileGrids) {
            // Each tile overlaps its neighbours by a quarter of its size, so a code on a seam is whole in one.
            const int tileWidth = area.width() * 4 / (3 * grid + 1);
            const int tileHeight = area.height() * 4 / (3 * grid + 1);
            if (tileWidth < kSmallestTile || tileHeight < kSmallestTile)
                break;
            for (int row = 0; row < grid; ++row) {
                for (int column = 0; column < grid; ++column) {
                    const QRect tile(area.x() + column * tileWidth * 3 / 4, area.y() + row * tileHeight * 3 / 4, tileWidth, tileHeight);
                    const QRect inside = tile.intersected(area);
                    const ZXing::ImageView part = zxingViewOf(view).cropped(inside.x(), inside.y(), inside.width(), inside.height());
                    for (DetectedCode &code : decodeIn(part, inside.topLeft())) {
                        if (!alreadyFound(codes, code))
                            codes.append(std::move(code));
                    }
                }
            }
        }
    }
    sortInReadingOrder(codes);
    return codes;
}

void sortInReadingOrder(QList<DetectedCode> &codes)
{
    // Codes are ordered through their indices and bounding boxes, each box worked out once.
    QList<QRect> boxes;
    for (const DetectedCode &code : codes)
        boxes << code.position.boundingRect();
    QList<qsizetype> order(codes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return boxes[a].top() < boxes[b].top(); });
    // Rows: a run of codes whose centres lie above the lowest edge of the row's first code.
    for (qsizetype start = 0; start < order.size();) {
        const int rowBottom = boxes[order[start]].bottom();
        qsizetype end = start + 1;
        while (end < order.size() && boxes[order[end]].center().y() <= rowBottom)
            ++end;
        std::stable_sort(order.begin() + start, order.begin() + end,
                         [&](qsizetype a, qsizetype b) { return boxes[a].left() < boxes[b].left(); });
        start = end;
    }
    QList<DetectedCode> sorted;
    sorted.reserve(codes.size());
    for (qsizetype index : order)
        sorted.append(std::move(codes[index]));
    codes = std::move(sorted);
}

} // namespace scanner
