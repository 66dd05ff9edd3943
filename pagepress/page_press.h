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

class QThreadPool;

namespace pagepress {

// Makes one PDF document from page views: every page is rendered off screen into one raster
// image (RenderUI), and the images become the pages of the document, each fitted and centred
// inside the page margins.
class PagePress {
public:
    // Pages drawn so far and pages in all; called on the main thread after each page.
    using Progress = std::function<void(int done, int total)>;

    // `encoders` encode the page images of isolated documents (none: pagepress's own threads,
    // one fewer than the cores, so that the main thread keeps one to draw on).
    explicit PagePress(std::shared_ptr<CaptureTimer> timer = CaptureTimer::system(), QThreadPool *encoders = nullptr)
        : m_timer(std::move(timer)), m_encoders(encoders)
    {
    }

    // The PDF bytes of the pages, one PDF page per view in list order. Call on the main thread:
    // pages are drawn one after another there, each in its own turn of the event loop. Each page
    // image is encoded and put into the document where the setup's render mode says: on the main
    // thread (`normal`) or on the encoders, several pages at once and written in order
    // (`isolated`). Drawing waits, with the event loop running, while as many pages as there are
    // encoders are on their way into the document, and page images go round between drawing and
    // encoding, so that memory holds that many images whatever the page count.
    // Fails, with no partial document, on the first error of rendering or assembly, for an empty
    // page list and for a format whose capture area is empty (the rolls and `custom`). Stops, and
    // fails, when the returned future is cancelled or the setup's context is destroyed meanwhile
    // (the screen the document was made for has closed).
    QFuture<QByteArray> createMultiPagePDF(QList<BlankPagePtr> pages, const PageSetup &setup, Progress onProgress = {}) const;

    // The background worker's entry: "images" (the PNG bytes of the pages, in order) and "setup"
    // (PageSetup::toMap) in, the PDF bytes out.
    static QByteArray generatePDF(QVariantMap message);
    // The same work on the calling thread.
    static QByteArray generateSyncPDF(QList<QByteArray> images, const PageSetup &setup);

private:
    std::shared_ptr<CaptureTimer> m_timer;
    QThreadPool *m_encoders;
};

} // namespace pagepress
