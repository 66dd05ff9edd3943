#include "scanner/code_decoding.h"

#include "scanner/zxing_view.h"

#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <numeric>

namespace scanner {

QList<DetectedCode> decodeCodes(const LuminanceView &view, const std::optional<QRect> &crop)
{
    if (!view.data || view.width <= 0 || view.height <= 0)
        return {};
    ZXing::ImageView image = zxingViewOf(view);
    QPoint origin;
    if (crop) {
        if (crop->isEmpty())
            return {};
        image = image.cropped(crop->x(), crop->y(), crop->width(), crop->height());
        origin = crop->topLeft();
    }
    QList<DetectedCode> codes;
    for (const ZXing::Result &result : ZXing::ReadBarcodes(image, codeDecodeHints())) {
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
