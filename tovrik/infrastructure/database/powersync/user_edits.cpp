/*
 * Reduces queued upload operations to the list of edits a user would recognise. The queue is cut
 * into runs of neighbouring entries with the same transaction id, and each run is reduced by
 * itself, while one set of keys shared by the whole call drops repeats across runs. A
 * transaction's entries must therefore stand side by side in the input.
 */
#include "tovrik/infrastructure/database/powersync/user_edits.h"

#include "tovrik/infrastructure/database/powersync/upload_batch.h"

#include <QSet>

#include <algorithm>

namespace tovrik {

namespace {

const QString kItems = QStringLiteral("items");
const QString kLabels = QStringLiteral("labels");
const QString kLinks = QStringLiteral("items_labels");
const QString kHistory = QStringLiteral("changelog");

// Empty when the entry carries no data or when `itemId` is missing or not a string, such as a JSON
// null; editOf then falls back on the lookup by link id.
std::optional<QString> itemInData(const replivo::CrudEntry &entry)
{
    if (!entry.data)
        return std::nullopt;
    const auto found = entry.data->find("itemId");
    if (found == entry.data->end() || !found->is_string())
        return std::nullopt;
    return QString::fromStdString(found->get<std::string>());
}

bool isDeletion(const replivo::CrudEntry &entry)
{
    return entry.op == replivo::UpdateType::remove && (entry.table == kItems || entry.table == kLabels);
}

std::optional<UserEdit> editOf(const replivo::CrudEntry &entry, const ItemOfLink &itemOfLink)
{
    if (entry.table == kLinks) {
        std::optional<QString> item = itemInData(entry);
        if (!item)
            item = itemOfLink(entry.id);
        if (!item)
            return std::nullopt;
        return UserEdit{kItems, *item};
    }
    return UserEdit{entry.table, entry.id};
}

} // namespace

QList<UserEdit> userEditsOf(const QList<replivo::CrudEntry> &entries, const ItemOfLink &itemOfLink)
{
    QList<UserEdit> edits;
    QSet<QString> seen;
    const auto add = [&edits, &seen](const UserEdit &edit) {
        // The table is part of the key because rows of two tables may share an id: "items/7" and
        // "labels/7" stay two edits.
        const QString key = edit.table + u'/' + edit.id;
        if (!seen.contains(key)) {
            seen.insert(key);
            edits.append(edit);
        }
    };
    for (qsizetype first = 0; first < entries.size();) {
        qsizetype end = first;
        // Transaction ids 4, 4, 5 give the runs [0, 2) and [2, 3). The entry at `first` matches
        // itself, so each round moves on by at least one.
        while (end < entries.size() && entries[end].transactionId == entries[first].transactionId)
            ++end;
        // Deleting an item or a label also moves its children and drops its links: what the user
        // did is the deletion.
        const bool deletes = std::any_of(entries.cbegin() + first, entries.cbegin() + end, isDeletion);
        // Holds the first row that editOf could not name, and counts only if the whole run names
        // nothing: two links whose item is unknown add one edit, that of the first link.
        std::optional<UserEdit> unnamed;
        bool named = false;
        for (qsizetype at = first; at < end; ++at) {
            const replivo::CrudEntry &entry = entries[at];
            if (entry.table == kHistory || upload_batch::isReadOnlyTable(entry.table) || (deletes && !isDeletion(entry)))
                continue;
            if (const std::optional<UserEdit> edit = editOf(entry, itemOfLink)) {
                add(*edit);
                named = true;
            } else if (!unnamed) {
                unnamed = UserEdit{entry.table, entry.id};
            }
        }
        if (unnamed && !named)
            add(*unnamed);
        first = end;
    }
    return edits;
}

} // namespace tovrik
