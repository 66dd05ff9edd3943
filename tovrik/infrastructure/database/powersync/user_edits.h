#pragma once

#include "replivo/database/crud_entry.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tovrik {

// One edit of the user's as the upload queue holds it: an item or a label, whatever number of rows
// its change wrote, or another row of the user's own (such as the settings).
struct UserEdit {
    QString table; // "items", "labels" or the row's own table
    QString id;

    friend bool operator==(const UserEdit &, const UserEdit &) = default;
};

// The item a tag link names, when known: a link's own data names it, a deleted link no longer does.
using ItemOfLink = std::function<std::optional<QString>(const QString &linkId)>;

// The edits of queued changes, each once, in queue order: a change of an item or of one of its tag
// links is the item's edit, a change of a label the label's, a change of any other row an edit of
// its own; history entries and the backend's own tables are none. A transaction that deletes items
// or labels is those deletions alone (the children it moved and the links it dropped come with
// them). A transaction whose rows name no element (links whose item is gone) is one edit.
QList<UserEdit> userEditsOf(const QList<replivo::CrudEntry> &entries, const ItemOfLink &itemOfLink);

} // namespace tovrik
