#pragma once

#include "tovrik/application/services/changelog_tracker.h"
#include "tovrik/domain/repositories/labels_repository.h"
#include "tovrik/infrastructure/logging/use_case_logger.h"

namespace tovrik {

// Stores a new label under the current organisation and records its creation.
class CreateLabel {
public:
    CreateLabel(LabelsRepositoryPtr repository, ChangelogTrackerPtr tracker, UseCaseLogger logger);

    foundation::TaskEither<RepositoryErrorPtr, Label> call(const Label &label) const;

private:
    LabelsRepositoryPtr m_repository;
    ChangelogTrackerPtr m_tracker;
    UseCaseLogger m_logger;
};

} // namespace tovrik
