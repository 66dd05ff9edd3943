/*
 * Converts items to table rows, splits them into numbered pages and passes these to the page
 * press. All rows are converted first because each page is told the total page count.
 */
#include "tovrik/presentation/printing/pdf/pdf_table_generator_impl.h"

#include "tovrik/presentation/printing/pdf/table_export_page.h"

namespace tovrik {

QList<pagepress::BlankPagePtr> PdfTableGeneratorImpl::pagesFor(const TableExportColumnConfig &config, const TableColumnHeaders &headers,
                                                               const QList<ItemWithLabels> &items)
{
    QList<TableRowData> rows;
    rows.reserve(items.size());
    for (const ItemWithLabels &item : items)
        rows.append(TableRowData::fromItem(item));
    const int perPage = TableExportPage::rowsPerPage();
    // Adding perPage - 1 rounds the division up: 33 rows at 16 per page give 48 / 16 = 3 pages. No
    // rows give 15 / 16 = 0, raised to 1.
    const int pageCount = std::max<int>(1, static_cast<int>((rows.size() + perPage - 1) / perPage));
    QList<pagepress::BlankPagePtr> pages;
    // Pages are cut from index 0 but numbered from 1; mid() returns a shorter last slice, here the
    // single row 32.
    for (int page = 0; page < pageCount; ++page)
        pages.append(std::make_shared<const TableExportPage>(rows.mid(page * perPage, perPage), config, page + 1, pageCount, headers));
    return pages;
}

QFuture<QByteArray> PdfTableGeneratorImpl::generate(const TableExportColumnConfig &config, const TableColumnHeaders &headers,
                                                    const QList<ItemWithLabels> &items, const pagepress::PageSetup &setup,
                                                    PdfProgress onProgress) const
{
    return m_press.createMultiPagePDF(pagesFor(config, headers, items), setup, std::move(onProgress));
}

} // namespace tovrik
