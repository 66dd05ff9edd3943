#pragma once

#include "tovrik/domain/printing/table_column_headers.h"
#include "tovrik/domain/states/table_export_column_config.h"
#include "tovrik/presentation/printing/pdf/page_text.h"

#include <QList>
#include <QRectF>

class QPainter;

namespace tovrik {

// One cell of a printed table row: the id cell (fixed 70, monospace 9 bold in the header, 6 in
// data rows), a fixed cell (a width, monospace 9) or a flex cell (a share of the width left,
// Nunito 9); bold in the header row. Black text, at most two lines, "…" at the end.
struct TableExportCell {
    enum class Kind { id, fixed, flex };
    Kind kind = Kind::flex;
    QString text;
    double width = 0; // fixed width, or the flex factor
    bool header = false;

    static constexpr double padding = 4;
    static constexpr double borderWidth = 0.5;

    PageTextStyle style() const;

    friend bool operator==(const TableExportCell &, const TableExportCell &) = default;
};

// The nine texts of a row, in column order; an absent value is the empty text.
struct TableRowTexts {
    QString id, name, description, location, type, tags, count, expiration, notes;
};

// The cells of one row in column order: id, name, then the optional columns the configuration
// shows (description, location, type, tags, count, expiration, notes). Texts are plain text.
QList<TableExportCell> buildTableCells(const TableExportColumnConfig &config, bool header, const TableRowTexts &texts);

// The rectangles of the cells across `row`: fixed widths first, flex cells sharing the rest by
// their factors.
QList<QRectF> layoutTableCells(const QList<TableExportCell> &cells, const QRectF &row);

// Draws a row: the cells' texts with a border on each cell's right, and the row's own border
// (all four sides in the header, which is grey; left, right and bottom in data rows).
void paintTableRow(QPainter &painter, const QList<TableExportCell> &cells, const QRectF &row, bool header);

} // namespace tovrik
