/*
 * Passes a new label to the repository with a callback that builds the creation entry from the
 * label as stored. The author is read when call() runs, before the write starts.
 */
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
    // The entry goes into the creation's own write.
    const HistoryOf<Label> history = [author = m_tracker->author()](const Label &stored) {
        // The entry's values and id both come from the stored label, so they agree with the
        // written row.
        return EditHistory{author, {}}.created(LabelChangelogExtension::toChangelogChanges(stored), stored.id, ChangelogElementType::label);
    };
    return foundation::onMainThread(m_repository->createLabel(label, history));
}

} // namespace tovrik
