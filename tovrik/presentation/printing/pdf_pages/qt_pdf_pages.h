#pragma once

#include "tovrik/presentation/printing/pdf_pages.h"

#include <QPointer>

class QPdfDocument;
class QPdfView;

namespace tovrik {

// The pages over Qt PDF's document and view (the library "pdf_pages.so").
class QtPdfPages final : public PdfPages {
public:
    explicit QtPdfPages(int pageSpacing);
    ~QtPdfPages() override;

    QAbstractScrollArea *area() const override;
    bool open(const QString &file) override;
    int pageCount() const override;
    int currentPage() const override;
    bool showsAllPages() const override;
    qreal zoom() const override;
    void setZoom(qreal zoom) override;
    void setMargins(const QMargins &margins) override;

private:
    class Fitting;
    // The zoom that shows the whole first page inside the margins.
    qreal fittedZoom() const;
    void fit();

    QPointer<QPdfView> m_view;
    QPdfDocument *m_document;
    // Refits the page while the view changes size, until the first zoom.
    QPointer<QObject> m_fitting;
};

} // namespace tovrik

// The library's entry: a new viewer, owned by the caller.
extern "C" __attribute__((visibility("default"))) tovrik::PdfPages *ordova_open_pdf_pages(int pageSpacing);
