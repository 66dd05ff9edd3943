#pragma once

#include "tovrik/application/services/changelog_tracker.h"
#include "tovrik/domain/repositories/labels_repository.h"
#include "tovrik/infrastructure/logging/use_case_logger.h"

namespace tovrik {

// Deletes a label and records its last values, from which the history can offer to create it
// again, and the move of each child up to the deleted label's parent. An unknown id deletes and
// records nothing.
class DeleteLabel {
public:
    DeleteLabel(LabelsRepositoryPtr repository, ChangelogTrackerPtr tracker, UseCaseLogger logger);

    foundation::TaskEither<RepositoryErrorPtr, foundation::Unit> call(const QString &id) const;

    // The recorded last values: name, type, iconCode, iconBackgroundColor, parentId.
    static ChangelogTracker::DeletedData deletedData(const Label &label);

private:
    LabelsRepositoryPtr m_repository;
    ChangelogTrackerPtr m_tracker;
    UseCaseLogger m_logger;
};

} // namespace tovrik
