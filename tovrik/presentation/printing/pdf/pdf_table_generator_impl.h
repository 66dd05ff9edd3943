#pragma once

#include "pagepress/page_press.h"
#include "tovrik/application/use_cases/printing/pdf_generators.h"

namespace tovrik {

// The item table as page views of 16 rows each (one page with the header alone when there are no
// items), rendered into one PDF by the page press.
class PdfTableGeneratorImpl final : public PdfTableGenerator {
public:
    explicit PdfTableGeneratorImpl(pagepress::PagePress press = pagepress::PagePress()) : m_press(std::move(press)) {}

    QFuture<QByteArray> generate(const TableExportColumnConfig &config, const TableColumnHeaders &headers,
                                 const QList<ItemWithLabels> &items, const pagepress::PageSetup &setup,
                                 PdfProgress onProgress) const override;

    static QList<pagepress::BlankPagePtr> pagesFor(const TableExportColumnConfig &config, const TableColumnHeaders &headers,
                                                   const QList<ItemWithLabels> &items);

private:
    pagepress::PagePress m_press;
};

} // namespace tovrik
