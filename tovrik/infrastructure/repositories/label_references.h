#pragma once

#include "tovrik/domain/entities/item.h"
#include "tovrik/domain/entities/label.h"

#include <QList>
#include <QStringList>

#include <stdexcept>

namespace replivo {
class SqliteConnection;
}

namespace tovrik {

// A write refused inside its transaction: it would set a location, type, parent or tag to a label
// whose row is not there (deleted on another device, or removed by an undone upload, after it was
// chosen). Nothing of the write is stored.
class MissingLabelsError : public std::runtime_error {
public:
    explicit MissingLabelsError(QStringList labelIds);
    const QStringList &labelIds() const { return m_labelIds; }

private:
    QStringList m_labelIds;
};

// The checks a write runs on its own connection, inside its transaction, before it stores rows
// that name labels: each throws MissingLabelsError when a label it would set does not exist then.
// A location, type or parent that the stored row holds already is not set by the write and passes
// (a deleted label stays named by its items and children, as a deletion leaves them).
namespace LabelReferences {

void requireForNewItems(replivo::SqliteConnection &connection, const QList<Item> &items);
void requireForChangedItems(replivo::SqliteConnection &connection, const QList<Item> &items);
// Parents among the new labels themselves count as existing.
void requireForNewLabels(replivo::SqliteConnection &connection, const QList<Label> &labels);
void requireForChangedLabels(replivo::SqliteConnection &connection, const QList<Label> &labels);
// The labels of new item-label links.
void requireLinked(replivo::SqliteConnection &connection, const QStringList &labelIds);

} // namespace LabelReferences

} // namespace tovrik
