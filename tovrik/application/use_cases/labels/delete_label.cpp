#include "tovrik/application/use_cases/labels/delete_label.h"

#include "tovrik/application/services/label_changelog_extension.h"
#include "tovrik/application/use_cases/use_case_tasks.h"

#include "foundation/first_value.h"

namespace tovrik {

using foundation::Unit;
using Result = foundation::Either<RepositoryErrorPtr, Unit>;

DeleteLabel::DeleteLabel(LabelsRepositoryPtr repository, ChangelogTrackerPtr tracker, UseCaseLogger logger)
    : m_repository(std::move(repository)), m_tracker(std::move(tracker)), m_logger(std::move(logger))
{
}

ChangelogTracker::DeletedData DeleteLabel::deletedData(const Label &label)
{
    ChangelogTracker::DeletedData data;
    data.insert(QStringLiteral("name"), label.name);
    data.insert(QStringLiteral("type"), enumName(label.type));
    data.insert(QStringLiteral("iconCode"), label.iconCode);
    data.insert(QStringLiteral("iconBackgroundColor"), label.iconBackgroundColor);
    data.insert(QStringLiteral("parentId"), label.parentId);
    return data;
}

foundation::TaskEither<RepositoryErrorPtr, Unit> DeleteLabel::call(const QString &id) const
{
    m_logger.info(QStringLiteral("Delete label %1").arg(id));
    const LabelsRepositoryPtr repository = m_repository;
    const ChangelogTrackerPtr tracker = m_tracker;
    return guardedTask<Unit>([repository, tracker, id] {
        return foundation::firstValue(repository->watchLabel(id))
            .then(QtFuture::Launch::Sync,
                  [repository, tracker, id](const std::optional<Label> &label) -> QFuture<Result> {
                      if (!label)
                          return QtFuture::makeReadyFuture(Result::right(foundation::unit));
                      return foundation::onMainThread(valueOrThrow(repository->deleteLabel(id)))
                          .then(QtFuture::Launch::Sync, [tracker, last = *label](const QList<Label> &moved) {
                              // The children moved up are recorded as a move through the label sheet is.
                              QList<ChangelogTracker::ChangeRecord> moves;
                              for (const Label &child : moved)
                                  moves.append({LabelChangelogExtension::detectChangesFrom(child, child.copyWith({.parentId = last.id})), child.id});
                              if (!moves.isEmpty())
                                  tracker->trackBulkUpdate(ChangelogElementType::label, moves);
                              tracker->trackDeletion(deletedData(last), last.id, ChangelogElementType::label);
                              return Result::right(foundation::unit);
                          });
                  })
            .unwrap();
    });
}

} // namespace tovrik
