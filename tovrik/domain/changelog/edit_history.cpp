/*
 * Builds up the changelog entries that belong to one edit. Each builder call appends one note and
 * returns the same history, so calls chain and the notes keep call order. No merging happens here:
 * a note only carries a flag asking for it, and the free function at the end tests two sets of
 * changes for an undo.
 */
#include "tovrik/domain/changelog/edit_history.h"

namespace tovrik {

EditHistory &EditHistory::created(const ChangeData &changes, const QString &elementId, ChangelogElementType elementType,
                                  ChangelogModificationType modificationType)
{
    notes.append(Note{changes, elementId, elementType, modificationType, false});
    return *this;
}

EditHistory &EditHistory::updated(const ChangeData &changes, const QString &elementId, ChangelogElementType elementType,
                                  ChangelogModificationType modificationType)
{
    notes.append(Note{changes, elementId, elementType, modificationType, modificationType != ChangelogModificationType::verification});
    return *this;
}

EditHistory &EditHistory::deleted(const ChangeData &lastValues, const QString &elementId, ChangelogElementType elementType)
{
    notes.append(Note{lastValues, elementId, elementType, ChangelogModificationType::delete_, false});
    return *this;
}

EditHistory &EditHistory::printed(const ChangeData &run)
{
    // A run names no single element, so the id stays null.
    notes.append(Note{run, QString(), ChangelogElementType::item, ChangelogModificationType::printing, true});
    return *this;
}

bool wouldMergeCauseReversion(const ChangeData &recent, const ChangeData &changes)
{
    for (const QString &key : changes.keys()) {
        // Recent A to B followed by B to A matches on A and gives true; B to C does not. Keys
        // missing from the recent entry are skipped.
        if (recent.contains(key) && recent.value(key).oldValue == changes.value(key).newValue)
            return true;
    }
    return false;
}

} // namespace tovrik
