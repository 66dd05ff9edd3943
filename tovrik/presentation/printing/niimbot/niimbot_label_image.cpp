#include "tovrik/presentation/printing/niimbot/niimbot_label_image.h"

#include "tovrik/domain/printing/label_size_spec.h"
#include "tovrik/presentation/printing/pdf/page_text.h"
#include "tovrik/presentation/printing/pdf/qr_code_painter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tovrik {

namespace {

// PDF page units per millimetre, the units the label body's lengths are given in.
constexpr double pageUnitsPerMm = 2.83;
constexpr double mmPerInch = 25.4;
// Below this height the PDF label's padding and half-height QR code leave no room for text.
constexpr double compactBelowMm = 20;
// Grey levels below this print as a black dot.
constexpr uchar kInkLevel = 170;

void paintCompactLabel(QPainter &painter, const ItemLabelBody &body, const QSize &dots)
{
    const ItemLabelContent &content = body.content();
    const int h = dots.height();
    const int margin = std::max(2, h / 24);
    const int side = h - 2 * margin;
    QrCodePainter::paint(painter, QRectF(margin, margin, side, side), body.qrText());

    const double left = margin + side + 2 * margin;
    const double width = dots.width() - margin - left;
    if (width <= 0)
        return;
    // One line each; sizes in dots, shrinking together to fit the height.
    struct Line {
        QString text;
        PageTextStyle style;
    };
    QList<Line> lines;
    if (content.name)
        lines.append({*content.name, {.family = PageTextStyle::Family::nunito, .size = int(h * 0.30), .bold = true, .color = Qt::black, .maxLines = 1}});
    if (content.expiration)
        lines.append({*content.expiration, {.family = PageTextStyle::Family::nunito, .size = int(h * 0.22), .bold = false, .color = Qt::black, .maxLines = 1}});
    if (content.showCode)
        lines.append({body.codeText(), {.family = PageTextStyle::Family::monospace, .size = int(h * 0.24), .bold = false, .color = Qt::black, .maxLines = 1}});
    QList<PageTextBlock> blocks;
    for (double scale = 1.0; scale > 0.3; scale -= 0.05) {
        blocks.clear();
        double total = 0;
        for (const Line &line : lines) {
            blocks.append(PageTextBlock(line.text, line.style.withSize(std::max(6, int(line.style.size * scale))), width));
            total += blocks.last().height();
        }
        if (total <= side)
            break;
    }
    double total = 0;
    for (const PageTextBlock &block : blocks)
        total += block.height();
    double y = margin + (side - total) / 2;
    for (const PageTextBlock &block : blocks) {
        block.paint(painter, QPointF(left, y));
        y += block.height();
    }
}

} // namespace

QSize niimbotLabelDots(LabelSize size, const NiimbotPrintHead &head)
{
    const LabelSizeSpec dimensions = labelSizeSpec(size);
    const double dotsPerMm = head.dotsPerInch / mmPerInch;
    int width = int(std::lround(dimensions.widthMm * dotsPerMm));
    int height = int(std::lround(dimensions.heightMm * dotsPerMm));
    if (head.dots > 0) {
        if (head.sideways)
            height = std::min(height, head.dots);
        else
            width = std::min(width, head.dots);
    }
    return {width, height};
}

QImage renderNiimbotLabel(const ItemLabelContent &content, LabelSize size, const NiimbotPrintHead &head)
{
    const QSize dots = niimbotLabelDots(size, head);
    const double dotsPerMm = head.dotsPerInch / mmPerInch;
    QImage image(dots, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    const ItemLabelBody body(content);
    if (dots.height() < compactBelowMm * dotsPerMm) {
        paintCompactLabel(painter, body, dots);
    } else {
        // The PDF label's layout in page units, each unit drawn straight at the head's dots.
        const double scale = dotsPerMm / pageUnitsPerMm;
        painter.scale(scale, scale);
        body.paint(painter, QRectF(0, 0, dots.width() / scale, dots.height() / scale), ItemLabelBody::Ink::printer);
    }
    painter.end();
    // Glyph edges come out grey whatever the hints say: the dots are decided here, where a stroke
    // that covers a dot for the most part keeps it, rather than by the encoder's cut at half.
    for (int y = 0; y < image.height(); ++y) {
        uchar *line = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x)
            line[x] = line[x] < kInkLevel ? 0 : 255;
    }
    return image;
}

} // namespace tovrik
