#pragma once

#include "pagepress/page_press.h"
#include "tovrik/application/use_cases/printing/pdf_generators.h"

namespace tovrik {

// The labels as page views, rendered into one PDF by the page press. Labels per page 1 gives a
// page per label copy with the label at the centre; any other value gives grid pages of at most
// what the label size holds (and at least one label each).
class PdfLabelGeneratorImpl final : public PdfLabelGenerator {
public:
    explicit PdfLabelGeneratorImpl(pagepress::PagePress press = pagepress::PagePress()) : m_press(std::move(press)) {}

    QFuture<QByteArray> generate(const PrintingFormatState &state, const QList<ItemWithLabels> &items, const pagepress::PageSetup &setup,
                                 PdfProgress onProgress) const override;

    // The page views of the document, in order.
    static QList<pagepress::BlankPagePtr> pagesFor(const PrintingFormatState &state, const QList<ItemWithLabels> &items);

private:
    pagepress::PagePress m_press;
};

} // namespace tovrik
