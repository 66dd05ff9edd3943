#include "tovrik/presentation/printing/niimbot/niimbot_label_image.h"

#include "tovrik/domain/printing/label_size_spec.h"

#include <QImage>
#include <QPainter>

namespace tovrik {

namespace {

// PDF page units per millimetre, the units the label body's lengths are given in.
constexpr double pageUnitsPerMm = 2.83;
constexpr double dotsPerMm = 8;

} // namespace

QImage renderNiimbotLabel(const ItemLabelContent &content, LabelSize size)
{
    const LabelSizeSpec dimensions = labelSizeSpec(size);
    QImage image(dimensions.widthDots, dimensions.heightDots, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(dotsPerMm / pageUnitsPerMm, dotsPerMm / pageUnitsPerMm);
    ItemLabelBody(content).paint(painter, QRectF(0, 0, dimensions.widthMm * pageUnitsPerMm, dimensions.heightMm * pageUnitsPerMm));
    painter.end();
    return image;
}

} // namespace tovrik
