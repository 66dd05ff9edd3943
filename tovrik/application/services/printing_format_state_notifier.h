#pragma once

#include "tovrik/domain/states/printing_format_state.h"
#include "tovrik/domain/states/table_export_column_config.h"

#include "foundation/providers/notifier_provider.h"

#include <QFuture>
#include <QList>
#include <QPair>
#include <QString>

namespace tovrik {

// The print settings of the print sheet. The state follows the stored print settings (the
// default print settings while none are stored). Every change takes effect at once and is then
// stored; a stored change of anyone's flows back here. Nothing is validated or clamped.
class PrintingFormatStateNotifier : public foundation::Notifier<PrintingFormatState> {
public:
    PrintingFormatState build(foundation::Ref &ref) override;

    void updatePrintMode(PrintMode mode);
    void updateShowName(bool show);
    void updateShowDescription(bool show);
    void updateShowItemId(bool show);
    void updateShowExpiration(bool show);
    // The labels per page stay as they are, even above what the new size can hold.
    void updateLabelSize(LabelSize size);
    void updateItemsPerPage(int itemsPerPage);
    void updatePrinterType(PrinterType type);
    void updateTableShowDescription(bool show);
    void updateTableShowLocation(bool show);
    void updateTableShowType(bool show);
    void updateTableShowTags(bool show);
    void updateTableShowCount(bool show);
    void updateTableShowExpiration(bool show);
    void updateTableShowNoteColumn(bool show);
    // One entry per pair (item id, copies), in order; an id given twice gives two entries.
    void updateItemsToPrint(const QList<QPair<QString, int>> &items);
    // Sets the copies of every entry of the item; with no such entry the list stays as it is and
    // the settings are still stored. Completes when stored, failing with the store's failure.
    QFuture<void> updateItemCount(const QString &itemId, int count);

private:
    QFuture<void> apply(const PrintingFormatState &state);
    void updateTable(const TableExportColumnConfig::Changes &changes);
};

// Dropped when nothing watches it; the print sheet's decorator watches it while the sheet is open.
extern const foundation::NotifierProvider<PrintingFormatStateNotifier> printingFormatStateProvider;

} // namespace tovrik
