#pragma once

#include "tovrik/domain/changelog/changelog.h"

#include "foundation/date_time.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tovrik {

// Who makes an edit and when, read where the edit starts (the current user lives on the main
// thread).
struct EditAuthor {
    QString userId;
    std::optional<QString> userName;
    foundation::DateTime at;
};

// The history of one edit, handed to the repository that writes the edit: its entries go into the
// same write transaction as the edit's rows, so an edit never stands without its history (nor the
// history without its edit), and the record of which queued edit an entry holds is exact.
struct EditHistory {
    struct Note {
        ChangeData changes;
        QString elementId;
        ChangelogElementType elementType = ChangelogElementType::item;
        ChangelogModificationType modificationType = ChangelogModificationType::update;
        // An update merges into the element's entry of the merge window (the author's own, when the
        // update undoes none of its changes); a printing run into the author's run of its print mode.
        bool merges = false;
    };

    EditAuthor author;
    QList<Note> notes;

    bool isEmpty() const { return notes.isEmpty(); }

    EditHistory &created(const ChangeData &changes, const QString &elementId, ChangelogElementType elementType,
                         ChangelogModificationType modificationType = ChangelogModificationType::create);
    // A verification is an entry of its own; other updates merge.
    EditHistory &updated(const ChangeData &changes, const QString &elementId, ChangelogElementType elementType,
                         ChangelogModificationType modificationType = ChangelogModificationType::update);
    // `lastValues` hold the deleted element's values as old values.
    EditHistory &deleted(const ChangeData &lastValues, const QString &elementId, ChangelogElementType elementType);
    // `run` is the printing run's data (printedItems, labelSize, totalLabels, printMode).
    EditHistory &printed(const ChangeData &run);
};

// The history of an edit as the write's answer decides it; called inside the write transaction, on
// the database's thread, so it reads nothing but what it captured.
template <typename T>
using HistoryOf = std::function<EditHistory(const T &written)>;

// Updates and printing runs merge into an entry created at most this long before.
inline constexpr qint64 kMergeWindowSeconds = 300;

// True when `changes` would undo one of the recent entry's changes (a new value returns to the
// entry's old value; two absent values count as equal).
bool wouldMergeCauseReversion(const ChangeData &recent, const ChangeData &changes);

} // namespace tovrik
