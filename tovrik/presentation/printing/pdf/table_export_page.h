#pragma once

#include "pagepress/blank_page.h"
#include "tovrik/domain/printing/table_column_headers.h"
#include "tovrik/domain/states/table_export_column_config.h"
#include "tovrik/presentation/printing/pdf/table_row_data.h"

namespace tovrik {

// A page of the item table: padding 24, the header row (32 high), the page's data rows (44 high
// each), free space, and the footer "Page k of n" at the bottom.
class TableExportPage : public pagepress::BlankPage {
public:
    static constexpr double pagePadding = 24;
    static constexpr double headerHeight = 32;
    static constexpr double rowHeight = 44;
    static constexpr double footerReserve = 32;

    // Rows that fit on one page: (840.51 − 2 × 24 − 32 − 32) / 44, rounded down (16).
    static int rowsPerPage();

    TableExportPage(QList<TableRowData> rows, TableExportColumnConfig config, int pageNumber, int pageCount, TableColumnHeaders headers)
        : m_rows(std::move(rows)), m_config(config), m_pageNumber(pageNumber), m_pageCount(pageCount), m_headers(std::move(headers))
    {
    }

    std::unique_ptr<QWidget> createPageContent(const pagepress::PageContext &context) const override;

    // "Page 2 of 3".
    QString footerText() const;
    const QList<TableRowData> &rows() const { return m_rows; }

private:
    QList<TableRowData> m_rows;
    TableExportColumnConfig m_config;
    int m_pageNumber;
    int m_pageCount;
    TableColumnHeaders m_headers;
};

} // namespace tovrik
