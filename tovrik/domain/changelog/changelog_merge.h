#pragma once

#include "tovrik/domain/changelog/changelog.h"

#include "foundation/either.h"

#include <QList>

namespace tovrik {

// An update merged into an element's recent entry: a field both change keeps the entry's old value
// and takes the update's new one; the update's other fields are added after the entry's.
ChangeData mergeChanges(const ChangeData &recent, const ChangeData &changes);

// The labels of a printing run: item id to the number printed, in printing order.
using PrintCounts = OrderedMap<QString, qint64>;

// The stored printedItems text: one compact JSON object of counts.
QString encodePrintCounts(const PrintCounts &counts);
// Fails when the text is not a JSON object of numbers.
foundation::Either<QString, PrintCounts> decodePrintCounts(const QString &text);
// `counts` with `added` summed in; new item ids go to the end.
PrintCounts addPrintCounts(PrintCounts counts, const PrintCounts &added);
qint64 totalLabels(const PrintCounts &counts);

// The data of an entry that holds only some of the edits merged into it: `edits` are the changes
// of each edit in the order they were recorded, `kept` says which still stand. The edits kept are
// merged again as the tracker merged them, each field starting from the old value of the first edit
// that changed it (a refused one included: the organisation's copy went from there). A printing
// entry adds up the printed counts of its runs kept, the rest read from the last run kept.
ChangeData rebuildChangeData(const QList<ChangeData> &edits, const QList<bool> &kept, bool printing);

} // namespace tovrik
