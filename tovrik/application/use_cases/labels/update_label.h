#pragma once

#include "tovrik/application/services/changelog_tracker.h"
#include "tovrik/domain/repositories/labels_repository.h"
#include "tovrik/infrastructure/logging/use_case_logger.h"

namespace tovrik {

// Writes a changed label and records the fields that differ from the label before the change.
class UpdateLabel {
public:
    UpdateLabel(LabelsRepositoryPtr repository, ChangelogTrackerPtr tracker, UseCaseLogger logger);

    foundation::TaskEither<RepositoryErrorPtr, Label> call(const Label &label, const Label &oldLabel) const;

private:
    LabelsRepositoryPtr m_repository;
    ChangelogTrackerPtr m_tracker;
    UseCaseLogger m_logger;
};

} // namespace tovrik
