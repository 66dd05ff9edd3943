/*
 * Sends a changed label to the repository together with a callback that builds the changelog edit.
 * The callback compares the written label with the caller's old one, so the old label must be the
 * state before the edit.
 */
#include "tovrik/application/use_cases/labels/update_label.h"

#include "tovrik/application/services/label_changelog_extension.h"

namespace tovrik {

UpdateLabel::UpdateLabel(LabelsRepositoryPtr repository, ChangelogTrackerPtr tracker, UseCaseLogger logger)
    : m_repository(std::move(repository)), m_tracker(std::move(tracker)), m_logger(std::move(logger))
{
}

foundation::TaskEither<RepositoryErrorPtr, Label> UpdateLabel::call(const Label &label, const Label &oldLabel) const
{
    m_logger.info(QStringLiteral("Update label %1").arg(label.id));
    // The entry goes into the update's own write.
    const HistoryOf<Label> history = [author = m_tracker->author(), oldLabel](const Label &written) {
        EditHistory edit{author, {}};
        const ChangeData changes = LabelChangelogExtension::detectChangesFrom(written, oldLabel);
        // Without differences the edit goes back with its author but no update entry, whereas
        // SetItemTags adds its entry in any case.
        if (!changes.isEmpty())
            edit.updated(changes, written.id, ChangelogElementType::label);
        return edit;
    };
    return foundation::onMainThread(m_repository->updateLabel(label, history));
}

} // namespace tovrik
