#pragma once

#include "pagepress/page_setup.h"

#include <QByteArray>
#include <QList>
#include <QPageSize>
#include <QRectF>

namespace pagepress {

// The standard page of a format (`custom` gives A4). The rolls have no page height: throws
// std::invalid_argument for them.
QPageSize pdfPageSize(PageFormat format);

// Where an image of `imageSize` goes inside `area`: scaled to fit entirely, keeping its aspect
// ratio, and centred.
QRectF fitCentred(QSizeF imageSize, const QRectF &area);

// One PDF page per PNG image, in order, on the setup's page and orientation, each image fitted
// and centred inside the margins. Each image is let go once its page is written, so only the
// document grows. Throws on an image that does not decode, on margins that leave no room and on
// a failure of the writer.
QByteArray assemblePdf(QList<QByteArray> images, const PageSetup &setup);

} // namespace pagepress
