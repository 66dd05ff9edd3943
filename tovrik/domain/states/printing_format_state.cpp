/*
 * Extracts the selected item ids from the print settings and builds altered copies of them.
 */
#include "tovrik/domain/states/printing_format_state.h"

namespace tovrik {

QStringList PrintingFormatState::itemIdsToPrint() const
{
    QStringList ids;
    ids.reserve(itemsToPrintWithCount.size());
    // Adds one id per entry whatever its count: an entry with count 3 contributes its id once.
    for (const PrintingItemState &entry : itemsToPrintWithCount)
        ids.append(entry.dbItemId);
    return ids;
}

PrintingFormatState PrintingFormatState::copyWith(const Changes &c) const
{
    // Every member has to be named here, since an omitted one would silently return to its
    // default, such as labelSize to medium.
    return PrintingFormatState{
        .printMode = c.printMode.orKeep(printMode),
        .tableColumnConfig = c.tableColumnConfig.orKeep(tableColumnConfig),
        .showName = c.showName.orKeep(showName),
        .showDescription = c.showDescription.orKeep(showDescription),
        .showItemId = c.showItemId.orKeep(showItemId),
        .showExpiration = c.showExpiration.orKeep(showExpiration),
        .labelSize = c.labelSize.orKeep(labelSize),
        .itemsPerPage = c.itemsPerPage.orKeep(itemsPerPage),
        .itemsToPrintWithCount = c.itemsToPrintWithCount.orKeep(itemsToPrintWithCount),
        .printerType = c.printerType.orKeep(printerType),
    };
}

} // namespace tovrik
