#pragma once

#include "pagepress/page_format.h"

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace pagepress {

// How a document is made from page views: the page format and orientation, the page margin in
// PDF points (all four sides), the scale of the capture area and the pixels per view unit of the
// page images (`quality`, 3 when absent), and where the PDF is assembled. The capture area, the
// size in view units each page view is laid out in, follows from the format.
struct PageSetup {
    PageFormat pageFormat = PageFormat::a4;
    DocumentOrientation orientation = DocumentOrientation::portrait;
    double margins = 0;
    // The calling screen: page views take its palette, font and locale. Only for rendering; not
    // part of the map form.
    QPointer<QObject> context{};
    double scale = 1;
    std::optional<double> quality{};
    PDFRenderMode renderMode = PDFRenderMode::normal;

    static constexpr double defaultQuality = 3;

    // The capture area of the format before `scale` (view units). A4 is the page at 2.83 units
    // per millimetre, the size of the page views drawn for it; the rolls have no height and
    // `custom` no size at all, so nothing can be captured with them.
    static QSizeF captureAreaOf(PageFormat format);
    QSizeF captureArea() const { return captureAreaOf(pageFormat); }
    // The logical size of a page image: the capture area times `scale`.
    QSizeF logicalSize() const { return captureArea() * scale; }
    double pixelRatio() const { return quality.value_or(defaultQuality); }

    // The transfer form for the background worker: "pageFormat", "orientation", "renderMode"
    // (positions in their enumerations), "margins", "scale" and "quality" (a number or null).
    QVariantMap toMap() const;
    // Reads the map form back; the result has no context. Throws std::invalid_argument for a map
    // that is not the map form of a setup.
    static PageSetup fromMap(const QVariantMap &map);
};

} // namespace pagepress
