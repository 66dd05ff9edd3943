#pragma once

#include "pagepress/page_setup.h"
#include "tovrik/domain/entities/item_with_labels.h"
#include "tovrik/domain/printing/table_column_headers.h"
#include "tovrik/domain/states/printing_format_state.h"

#include <QByteArray>
#include <QFuture>
#include <QList>

#include <functional>
#include <memory>

namespace tovrik {

// Pages rendered so far and pages in all, reported on the caller's thread while a document is
// made; may be empty.
using PdfProgress = std::function<void(int done, int total)>;

// Makes the PDF document of labels for the print settings: one label per copy, a page each or in
// a grid. Implemented by the presentation, which draws the pages; call on the main thread.
class PdfLabelGenerator {
public:
    virtual ~PdfLabelGenerator() = default;
    virtual QFuture<QByteArray> generate(const PrintingFormatState &state, const QList<ItemWithLabels> &items,
                                         const pagepress::PageSetup &setup, PdfProgress onProgress) const = 0;
};

// Makes the PDF document of the item table. Implemented by the presentation; call on the main
// thread.
class PdfTableGenerator {
public:
    virtual ~PdfTableGenerator() = default;
    virtual QFuture<QByteArray> generate(const TableExportColumnConfig &config, const TableColumnHeaders &headers,
                                         const QList<ItemWithLabels> &items, const pagepress::PageSetup &setup,
                                         PdfProgress onProgress) const = 0;
};

using PdfLabelGeneratorPtr = std::shared_ptr<const PdfLabelGenerator>;
using PdfTableGeneratorPtr = std::shared_ptr<const PdfTableGenerator>;

} // namespace tovrik
