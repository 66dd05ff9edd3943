#pragma once

#include <QMargins>
#include <QString>

#include <functional>
#include <memory>

class QAbstractScrollArea;

namespace tovrik {

// A PDF file's pages one under another in a scroll area, opened at the first page with the whole
// page in view (fitted to the room inside the margins) until zoomed. The viewer over Qt PDF
// (QtPdfPages) lives in a library of its own, "pdf_pages.so" in the program's data folder, loaded
// with the first preview: the PDF libraries are not loaded at start-up.
class PdfPages {
public:
    virtual ~PdfPages() = default;

    // The scroll area that shows the pages; the caller places it in its tree.
    virtual QAbstractScrollArea *area() const = 0;
    // Opens `file`; false when it cannot be read or has no page.
    virtual bool open(const QString &file) = 0;
    virtual int pageCount() const = 0;
    // The page at the top of the area.
    virtual int currentPage() const = 0;
    // Whether the pages follow one another (rather than one page at a time).
    virtual bool showsAllPages() const = 0;
    // The scale the pages are shown at (1: their size at 72 points per inch of the screen).
    virtual qreal zoom() const = 0;
    // Shows the pages at `zoom`, no longer fitted to the area.
    virtual void setZoom(qreal zoom) = 0;
    // Room around the pages inside the area.
    virtual void setMargins(const QMargins &margins) = 0;
};

// Makes the viewer with `pageSpacing` between the pages; null when it cannot be made.
using PdfPagesFactory = std::function<std::unique_ptr<PdfPages>(int pageSpacing)>;

// The library's function.
inline constexpr const char *kPdfPagesLibrary = "pdf_pages.so";
inline constexpr const char *kOpenPdfPagesFunction = "ordova_open_pdf_pages";
using OpenPdfPagesFunction = PdfPages *(*)(int pageSpacing);

} // namespace tovrik
