#pragma once

#include "pagepress/blank_page.h"
#include "pagepress/capture_timer.h"
#include "pagepress/page_setup.h"

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace pagepress {

// Makes one PDF document from page views: every page is rendered off screen into one raster
// image (RenderUI), and the images become the pages of the document, each fitted and centred
// inside the page margins.
class PagePress {
public:
    // Pages rendered so far and pages in all; called on the caller's thread after each page.
    using Progress = std::function<void(int done, int total)>;

    explicit PagePress(std::shared_ptr<CaptureTimer> timer = CaptureTimer::system()) : m_timer(std::move(timer)) {}

    // The PDF bytes of the pages, one PDF page per view in list order. Call on the main thread:
    // pages are rendered one after another there, each in its own turn of the event loop, and
    // held only as PNG bytes; the document is then assembled where the setup's render mode says.
    // Fails, with no partial document, on the first error of rendering or assembly, for an empty
    // page list and for a format whose capture area is empty (the rolls and `custom`).
    QFuture<QByteArray> createMultiPagePDF(QList<BlankPagePtr> pages, const PageSetup &setup, Progress onProgress = {}) const;

    // The background worker's entry: "images" (the PNG bytes of the pages, in order) and "setup"
    // (PageSetup::toMap) in, the PDF bytes out.
    static QByteArray generatePDF(QVariantMap message);
    // The same work on the calling thread.
    static QByteArray generateSyncPDF(QList<QByteArray> images, const PageSetup &setup);

private:
    std::shared_ptr<CaptureTimer> m_timer;
};

} // namespace pagepress
