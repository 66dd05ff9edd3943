#pragma once

#include "pagepress/pdf_assembly.h"

#include <QImage>
#include <QMutex>

#include <atomic>
#include <exception>
#include <functional>
#include <map>

namespace pagepress {

// The pages between their drawing and the document. Each page's image is encoded where encode()
// is called (on any thread, several pages at once); whichever call completes the page next in
// line writes it, and the ones after it that are ready, into the document. Pages enter the
// document in order and one at a time, whatever order they are encoded in.
class PageQueue {
public:
    // Hears after each encode(), on its thread, how many pages are in the document now, with the
    // page image it was given (spent, for drawing another page on), or the error that ended the
    // document (then nothing more is written).
    using Report = std::function<void(qsizetype written, QImage spent, std::exception_ptr error)>;

    PageQueue(PdfAssembler assembler, Report report) : m_assembler(std::move(assembler)), m_report(std::move(report)) {}

    // Encodes page `index` (counted from 0) and writes what is ready. Does nothing once the queue
    // is stopped.
    void encode(qsizetype index, QImage image);
    // Pages not yet encoded are dropped, and nothing more is written or reported.
    void stop() { m_stopped = true; }
    // The document, once every page is in it.
    QByteArray finish();

private:
    void failed(QImage spent, std::exception_ptr error);

    std::atomic<bool> m_stopped{false};
    QMutex m_mutex;
    PdfAssembler m_assembler;
    // Compressed pages waiting for an earlier one, by index.
    std::map<qsizetype, PdfImage> m_waiting;
    qsizetype m_written = 0;
    Report m_report;
};

} // namespace pagepress
