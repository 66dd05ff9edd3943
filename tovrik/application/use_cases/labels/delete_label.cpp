/*
 * Reads a label, then deletes it with a history that covers the label and the children the
 * repository reports as moved. The read must come first, because the entry needs the label's last
 * values. The callback runs with the moved children, so their entries can only be built as part of
 * the deletion. The steps capture what they need by value and do not use `this`.
 */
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
    // The type is recorded as its enum name, so renaming an enum value changes what new entries
    // hold while stored ones keep the old name.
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
    const EditAuthor author = m_tracker->author();
    return guardedTask<Unit>([repository, author, id] {
        // Only one reading of the watch is used; unwrap() then joins the inner future, so the task
        // ends with the deletion and not with the read.
        return foundation::firstValue(repository->watchLabel(id))
            .then(QtFuture::Launch::Sync,
                  [repository, author, id](const std::optional<Label> &label) -> QFuture<Result> {
                      // An id without a label counts as success, so a repeated delete does not
                      // fail.
                      if (!label)
                          return QtFuture::makeReadyFuture(Result::right(foundation::unit));
                      // The entries go into the deletion's own write: the children moved up are
                      // recorded as a move through the label sheet is.
                      const HistoryOf<QList<Label>> history = [author, last = *label](const QList<Label> &moved) {
                          // The children arrive with their new parent, so the state before is
                          // rebuilt by putting the deleted id back. If B lies under A and has the
                          // child C, deleting B delivers C with parent A; the copy has parent B,
                          // and the comparison sees B change to A.
                          EditHistory edit{author, {}};
                          for (const Label &child : moved)
                              edit.updated(LabelChangelogExtension::detectChangesFrom(child, child.copyWith({.parentId = last.id})), child.id,
                                           ChangelogElementType::label);
                          // For a label without children this is the only entry.
                          edit.deleted(ChangelogTracker::deletionChanges(deletedData(last)), last.id, ChangelogElementType::label);
                          return edit;
                      };
                      // The list of moved children serves only the history; the caller gets a
                      // plain Unit.
                      return foundation::onMainThread(valueOrThrow(repository->deleteLabel(id, history)))
                          .then(QtFuture::Launch::Sync, [](const QList<Label> &) { return Result::right(foundation::unit); });
                  })
            .unwrap();
    });
}

} // namespace tovrik
