#pragma once

#include "tovrik/domain/states/printing_enums.h"
#include "tovrik/domain/states/table_export_column_config.h"
#include "tovrik/domain/value/given.h"
#include "tovrik/domain/value/record.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tovrik {

// One item chosen for printing.
struct PrintingItemState {
    int count = 1;     // labels to print for the item
    QString dbItemId{};  // the item's id, not its code

    struct Changes {
        Given<int> count{};
        Given<QString> dbItemId{};
    };
    PrintingItemState copyWith(const Changes &c) const { return {c.count.orKeep(count), c.dbItemId.orKeep(dbItemId)}; }

    static constexpr const char *typeName = "PrintingItemState";
    static constexpr std::array<const char *, 2> fieldNames{"count", "dbItemId"};
    auto fields() const { return std::tie(count, dbItemId); }
    friend bool operator==(const PrintingItemState &, const PrintingItemState &) = default;
    TOVRIK_RECORD(PrintingItemState)
    TOVRIK_RECORD_JSON()
};

// The print settings and the current print selection. The record built with no field given is the
// default print settings.
struct PrintingFormatState {
    PrintMode printMode = PrintMode::labels;
    TableExportColumnConfig tableColumnConfig{};
    bool showName = true;
    bool showDescription = false;
    bool showItemId = true;
    bool showExpiration = false;
    LabelSize labelSize = LabelSize::medium;
    int itemsPerPage = 1;  // 1: each label on its own page; more: a grid
    QList<PrintingItemState> itemsToPrintWithCount{};
    PrinterType printerType = PrinterType::pdf;

    // The dbItemId of every entry, in list order.
    QStringList itemIdsToPrint() const;

    struct Changes {
        Given<PrintMode> printMode{};
        Given<TableExportColumnConfig> tableColumnConfig{};
        Given<bool> showName{};
        Given<bool> showDescription{};
        Given<bool> showItemId{};
        Given<bool> showExpiration{};
        Given<LabelSize> labelSize{};
        Given<int> itemsPerPage{};
        Given<QList<PrintingItemState>> itemsToPrintWithCount{};
        Given<PrinterType> printerType{};
    };
    PrintingFormatState copyWith(const Changes &changes) const;

    static constexpr const char *typeName = "PrintingFormatState";
    static constexpr std::array<const char *, 10> fieldNames{
        "printMode", "tableColumnConfig", "showName", "showDescription", "showItemId", "showExpiration",
        "labelSize", "itemsPerPage", "itemsToPrintWithCount", "printerType"};
    auto fields() const
    {
        return std::tie(printMode, tableColumnConfig, showName, showDescription, showItemId, showExpiration, labelSize,
                        itemsPerPage, itemsToPrintWithCount, printerType);
    }
    friend bool operator==(const PrintingFormatState &, const PrintingFormatState &) = default;
    TOVRIK_RECORD(PrintingFormatState)
    TOVRIK_RECORD_JSON()
};

} // namespace tovrik
