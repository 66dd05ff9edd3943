#pragma once

#include "tovrik/domain/entities/item_with_labels.h"
#include "tovrik/domain/printing/table_column_headers.h"
#include "tovrik/domain/states/table_export_column_config.h"

#include <QWidget>

#include <functional>

namespace tovrik_ui {
class TextTable;
}

namespace tovrik {

// The first rows of the printed item table with the chosen columns, scrolling sideways: the
// header row, a row for each of the first `rowsShown` items and, when there are more, the line
// "... +n more rows".
class TablePreviewWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int defaultRowsShown = 3;

    struct Column {
        QString header;
        int width;
    };
    // The header texts in the language of a text table (read again when the language changes).
    using HeadersOf = std::function<TableColumnHeaders(const tovrik_ui::TextTable &texts)>;

    TablePreviewWidget(const QList<ItemWithLabels> &items, const TableExportColumnConfig &config, HeadersOf headers,
                       int rowsShown = defaultRowsShown, QWidget *parent = nullptr);

    // The columns in order with their widths ("ID" and "Exp." whatever the headers say).
    static QList<Column> columns(const TableExportColumnConfig &config, const TableColumnHeaders &headers);
    // The cells of an item's row under `config`, in column order.
    static QStringList cells(const ItemWithLabels &item, const TableExportColumnConfig &config);
    // "... +n more rows" when more than `rowsShown` items are given, else empty.
    static QString moreRowsText(int items, int rowsShown);
};

} // namespace tovrik
