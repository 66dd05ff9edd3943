/*
 * Folds several edits of one element into a single change entry, and builds that entry anew when
 * only some of the edits still stand. Ordinary edits are joined field by field through
 * mergeChanges. Printing runs instead have their stored counts decoded, added up and encoded
 * again.
 */
#include "tovrik/domain/changelog/changelog_merge.h"

#include "foundation/checks.h"
#include "foundation/ordered_json.h"

namespace tovrik {

namespace {

const QString kPrintedItems = QStringLiteral("printedItems");
const QString kTotalLabels = QStringLiteral("totalLabels");

ChangeData rebuildPrinting(const QList<ChangeData> &edits, const QList<bool> &kept)
{
    PrintCounts counts;
    ChangeData last;
    for (qsizetype at = 0; at < edits.size(); ++at) {
        if (!kept[at])
            continue;
        last = edits[at];
        // A run whose counts cannot be read adds nothing to the sum, but its other fields are
        // still used if it is the last one kept.
        if (const auto read = decodePrintCounts(edits[at].value(kPrintedItems).newValue.value_or(QString())); read.isRight())
            counts = addPrintCounts(counts, read.right());
    }
    // With no run kept the result stays empty, rather than an entry holding zero totals.
    if (last.isEmpty())
        return last;
    last.insert(kPrintedItems, ChangeValue{std::nullopt, encodePrintCounts(counts)});
    last.insert(kTotalLabels, ChangeValue{std::nullopt, QString::number(totalLabels(counts))});
    return last;
}

} // namespace

ChangeData mergeChanges(const ChangeData &recent, const ChangeData &changes)
{
    ChangeData merged = recent;
    for (const QString &key : changes.keys()) {
        if (recent.contains(key))
            merged.insert(key, ChangeValue{recent.value(key).oldValue, changes.value(key).newValue});
        else
            merged.insert(key, changes.value(key));
    }
    return merged;
}

QString encodePrintCounts(const PrintCounts &counts)
{
    foundation::OrderedJson json = foundation::OrderedJson::object();
    counts.forEach([&json](const QString &id, qint64 count) { json[id.toStdString()] = count; });
    return foundation::toCompactString(json);
}

foundation::Either<QString, PrintCounts> decodePrintCounts(const QString &text)
{
    ORDOVA_TRY(const foundation::OrderedJson json, foundation::parseJson(text.toUtf8()));
    if (!json.is_object())
        return foundation::Left(QStringLiteral("printedItems is not a JSON object"));
    PrintCounts counts;
    for (const auto &[id, count] : json.items()) {
        if (!count.is_number())
            return foundation::Left(QStringLiteral("count of %1 is not a number").arg(QString::fromStdString(id)));
        // Any JSON number is accepted and its fraction cut off: 2.7 is read as 2.
        counts.insert(QString::fromStdString(id), static_cast<qint64>(count.get<double>()));
    }
    return foundation::Right(std::move(counts));
}

PrintCounts addPrintCounts(PrintCounts counts, const PrintCounts &added)
{
    // An id not yet present starts from 0: {a: 2} with {a: 3, b: 1} added gives {a: 5, b: 1}. The
    // map was taken by value, so the caller's own is unchanged.
    added.forEach([&counts](const QString &id, qint64 count) { counts.insert(id, counts.value(id, 0) + count); });
    return counts;
}

qint64 totalLabels(const PrintCounts &counts)
{
    qint64 sum = 0;
    counts.forEach([&sum](const QString &, qint64 count) { sum += count; });
    return sum;
}

ChangeData rebuildChangeData(const QList<ChangeData> &edits, const QList<bool> &kept, bool printing)
{
    // The loops use one index for both lists, so the flags must match the edits in number and
    // order.
    ORDOVA_ASSERT(edits.size() == kept.size(), "one kept flag per edit");
    if (printing)
        return rebuildPrinting(edits, kept);
    ChangeData merged;
    for (qsizetype at = 0; at < edits.size(); ++at) {
        if (kept[at])
            merged = mergeChanges(merged, edits[at]);
    }
    // The old values are set again from all edits, kept or not. If count went 1 to 2 in a refused
    // edit and 2 to 5 in a kept one, the merge above gives 2 to 5 and this step makes it 1 to 5.
    // Fields changed only by refused edits are not in merged and stay out.
    for (const QString &key : merged.keys()) {
        for (const ChangeData &edit : edits) {
            if (edit.contains(key)) {
                merged.insert(key, ChangeValue{edit.value(key).oldValue, merged.value(key).newValue});
                break;
            }
        }
    }
    return merged;
}

} // namespace tovrik
