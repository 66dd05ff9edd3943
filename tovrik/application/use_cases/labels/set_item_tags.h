#pragma once

#include "tovrik/application/services/changelog_tracker.h"
#include "tovrik/domain/repositories/items_labels_repository.h"

namespace tovrik {

// Replaces the tags of one item and records the tag ids before and after, each joined with ",".
class SetItemTags {
public:
    SetItemTags(ItemsLabelsRepositoryPtr repository, ChangelogTrackerPtr tracker);

    foundation::TaskEither<RepositoryErrorPtr, foundation::Unit> call(const QString &itemId, const QStringList &tagIds) const;

private:
    ItemsLabelsRepositoryPtr m_repository;
    ChangelogTrackerPtr m_tracker;
};

// The ids of `labels` joined with "," (no blanks), as the "tags" change holds them.
QString joinedLabelIds(const QList<Label> &labels);

} // namespace tovrik
