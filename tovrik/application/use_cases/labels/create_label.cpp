#include "tovrik/application/use_cases/labels/create_label.h"

#include "tovrik/application/services/label_changelog_extension.h"

namespace tovrik {

CreateLabel::CreateLabel(LabelsRepositoryPtr repository, ChangelogTrackerPtr tracker, UseCaseLogger logger)
    : m_repository(std::move(repository)), m_tracker(std::move(tracker)), m_logger(std::move(logger))
{
}

foundation::TaskEither<RepositoryErrorPtr, Label> CreateLabel::call(const Label &label) const
{
    m_logger.info(QStringLiteral("Create label %1").arg(label.id));
    const ChangelogTrackerPtr tracker = m_tracker;
    return foundation::mapRight(foundation::onMainThread(m_repository->createLabel(label)), [tracker](const Label &stored) {
        // Started, not awaited: the tracker logs its own failures.
        tracker->trackCreation(LabelChangelogExtension::toChangelogChanges(stored), stored.id, ChangelogElementType::label);
        return stored;
    });
}

} // namespace tovrik
