/*
 * Reads and writes the labels of the organisation the repository is scoped to. The watch methods
 * ask canRead first and emit a single empty value if it refuses; otherwise they return a stream
 * that runs a query over the labels table. Each public write runs in one transaction, with parent
 * checks ahead of the inserts and updates that need them and any history entry last, so that rows
 * and history are stored together or not at all. These writes go through withValidatedTask, which
 * supplies the organisation id, except createLabelsWithDefinedOrganization, which takes the labels
 * as they come and turns failures into errors itself.
 */
#include "tovrik/infrastructure/repositories/labels_repository_impl.h"

#include "tovrik/infrastructure/mappers/label_mapper.h"
#include "tovrik/infrastructure/mappers/typed_rows.h"
#include "tovrik/infrastructure/database/app_database.h"
#include "tovrik/infrastructure/database/bound_list.h"
#include "tovrik/infrastructure/repositories/label_references.h"
#include "tovrik/infrastructure/repositories/repository_streams.h"
#include "tovrik/infrastructure/repositories/edit_history_writer.h"

#include "tovrik/domain/value/enum_names.h"

namespace tovrik {

using foundation::TaskEither;

namespace {

// Takes two values, the id and then the organisation. Reads, updates and deletes share it, so a
// row of another organisation is neither returned nor changed.
const QString kLabelInOrganization = QStringLiteral("id = ? AND organizationId = ?");

// Does no reference check itself: callers run requireForNewLabels on the same connection first.
void insertLabelRow(replivo::SqliteConnection &connection, const Label &label)
{
    AppDatabase::insertOn(connection, LabelRow::descriptor(), labelToCompanion(label).columnValues());
}

// Every column of the label, in its row of the organisation.
void updateLabelRow(replivo::SqliteConnection &connection, const Label &label, const QString &organizationId)
{
    // The row is matched by the organisation passed in, not by the label's own organizationId.
    updateRowsOn(connection, LabelRow::descriptor(), labelToCompanion(label).columnValues(), kLabelInOrganization, {label.id, organizationId});
}

} // namespace

// A null clock falls back to the system clock. The update times set by updateLabel and deleteLabel
// come from it.
LabelsRepositoryImpl::LabelsRepositoryImpl(std::shared_ptr<replivo::PowerSyncDatabase> database, QString organizationId,
                                           OrganizationRepositoryPtr organizationRepository, bool isLocalOnly,
                                           foundation::LoggerPtr logger, std::shared_ptr<const foundation::Clock> clock)
    : OrganizationScopedRepositoryBase(QStringLiteral("LabelsRepositoryImpl"), std::move(organizationId),
                                       std::move(organizationRepository), isLocalOnly, std::move(logger)),
      m_database(std::move(database)), m_clock(clock ? std::move(clock) : foundation::Clock::system())
{
}

foundation::Stream<QList<Label>> LabelsRepositoryImpl::watchLabels(const std::optional<LabelsFilter> &filter) const
{
    logger()->debug(QStringLiteral("LabelsRepository.watchLabels(filter: %1, orgId: %2)")
                        .arg(filter ? filter->toString() : QStringLiteral("null"), organizationId()));
    // A refused read gives a stream with one empty list, not an error.
    if (!canRead(QStringLiteral("LabelsRepository.watchLabels")))
        return emitOnce(QList<Label>());
    logger()->debug(QStringLiteral("LabelsRepository.watchLabels: Using filtered query"));
    // Placeholders are filled by position, so each condition and its value must be appended in the
    // same order. A filter with ids and a type gives the organisation test, the id list and the
    // type test, with the organisation id, the bound list and the type name as values.
    QStringList conditions{QStringLiteral("organizationId = ?")};
    QVariantList values{organizationId()};
    const auto addList = [&](const std::optional<QStringList> &ids, bool excluded) {
        // An empty list is treated like an absent one and adds no condition: a filter with empty
        // ids returns labels with any id, not none.
        if (!ids || ids->isEmpty())
            return;
        conditions.append((excluded ? QStringLiteral("NOT ") : QString()) + inBoundList(QStringLiteral("id")));
        values.append(boundList(*ids));
    };
    if (filter) {
        addList(filter->ids, false);
        addList(filter->ignoreIds, true);
        if (filter->type) {
            conditions.append(QStringLiteral("type = ?"));
            values.append(enumName(*filter->type));
        }
    }
    // ui_name is not one of SQLite's built-in collations, so it must be registered on the
    // connection that runs this query.
    const QString sql = QStringLiteral("SELECT * FROM labels WHERE %1 ORDER BY name COLLATE ui_name ASC").arg(conditions.join(QStringLiteral(" AND ")));
    const auto database = m_database;
    const auto logger = this->logger();
    // The lambda captures the shared handles and the finished query instead of `this`, so it does
    // not depend on the repository still being alive when it runs.
    return watchQuery<QList<Label>>(database, {QStringLiteral("labels")}, [database, logger, sql, values] {
        return database->getAll(sql, values).then(QtFuture::Launch::Sync, [logger](const replivo::ResultSet &rows) {
            logger->debug(QStringLiteral("LabelsRepository.watchLabels: Query returned %1 labels").arg(rows.size()));
            return labelsToDomain(rows);
        });
    });
}

foundation::Stream<std::optional<Label>> LabelsRepositoryImpl::watchLabel(const QString &id) const
{
    logger()->debug(QStringLiteral("LabelsRepository.watchLabel(%1)").arg(id));
    if (!canRead(QStringLiteral("LabelsRepository.watchLabel")))
        return emitOnce(std::optional<Label>());
    const auto database = m_database;
    const auto logger = this->logger();
    const QString orgId = organizationId();
    return watchQuery<std::optional<Label>>(database, {QStringLiteral("labels")}, [database, logger, id, orgId] {
        return database->getAll(QStringLiteral("SELECT * FROM labels WHERE ") + kLabelInOrganization, {id, orgId})
            .then(QtFuture::Launch::Sync, [logger, id](const replivo::ResultSet &rows) {
                logger->debug(QStringLiteral("LabelsRepository.watchLabel(%1): found=%2").arg(id, rows.isEmpty() ? "false" : "true"));
                const QList<Label> labels = labelsToDomain(rows);
                // No value when the id has no row in this organisation, which includes a label
                // that has been deleted.
                return labels.isEmpty() ? std::optional<Label>() : std::optional<Label>(labels.first());
            });
    });
}

Label LabelsRepositoryImpl::stampedForCreation(const Label &label) const
{
    // Replaces whatever organisation the label came with and changes nothing else, so the caller
    // must already have set the id.
    return label.copyWith({.organizationId = organizationId()});
}

// For a caller that already has a connection, and a transaction, open: it starts none of its own,
// does no organisation validation and writes no history. A missing parent throws
// MissingLabelsError before the insert.
Label LabelsRepositoryImpl::insertNewLabelOn(replivo::SqliteConnection &connection, const Label &label) const
{
    const Label stamped = stampedForCreation(label);
    LabelReferences::requireForNewLabels(connection, {stamped});
    insertLabelRow(connection, stamped);
    return stamped;
}

TaskEither<RepositoryErrorPtr, Label> LabelsRepositoryImpl::createLabel(const Label &label, const HistoryOf<Label> &history) const
{
    const Label stamped = stampedForCreation(label);
    logger()->info(QStringLiteral("LabelsRepository.createLabel(%1, name: %2, type: %3, orgId: %4)")
                       .arg(label.id, label.name, enumText(label.type), organizationId()));
    const auto database = m_database;
    const auto logger = this->logger();
    const bool localOnly = isLocalOnly();
    return withValidatedTask<Label>([database, logger, stamped, history, localOnly](const QString &orgId) {
        return database
            ->writeTransaction([stamped, history, localOnly, orgId](replivo::SqliteConnection &c) {
                // Taken before any row is written, so it marks the queue as it stood ahead of this
                // change; writeOn needs it afterwards.
                const qint64 mark = edit_history::queueMark(c, localOnly);
                LabelReferences::requireForNewLabels(c, {stamped});
                insertLabelRow(c, stamped);
                // history may be empty, and then no entry is written. Otherwise it is called
                // inside the transaction, so an exception from it also undoes the insert.
                if (history)
                    edit_history::writeOn(c, history(stamped), orgId, localOnly, mark);
            })
            .then(QtFuture::Launch::Sync, [logger, stamped] {
                logger->info(QStringLiteral("LabelsRepository.createLabel: SUCCESS"));
                return stamped;
            });
    });
}

TaskEither<RepositoryErrorPtr, QList<Label>> LabelsRepositoryImpl::createLabels(const QList<Label> &labels) const
{
    logger()->info(QStringLiteral("LabelsRepository.createLabels(%1 labels)").arg(labels.size()));
    // An empty list succeeds at once, without organisation validation or a transaction.
    if (labels.isEmpty())
        return foundation::rightTask<RepositoryErrorPtr, QList<Label>>({});
    QList<Label> stamped;
    for (const Label &label : labels)
        stamped.append(stampedForCreation(label));
    const auto database = m_database;
    const auto logger = this->logger();
    return withValidatedTask<QList<Label>>([database, logger, stamped](const QString &) {
        return database
            ->writeTransaction([stamped](replivo::SqliteConnection &c) {
                // The whole batch is checked in one call before the first insert, so a new label
                // may name another new one as parent. Checking label by label would refuse a child
                // whose parent is not inserted yet.
                LabelReferences::requireForNewLabels(c, stamped);
                for (const Label &label : stamped)
                    insertLabelRow(c, label);
            })
            .then(QtFuture::Launch::Sync, [logger, stamped] {
                logger->info(QStringLiteral("LabelsRepository.createLabels: SUCCESS (%1 labels)").arg(stamped.size()));
                return stamped;
            });
    });
}

// Unlike createLabels, this stores each label under the organizationId it carries, without
// stamping or validating it.
TaskEither<RepositoryErrorPtr, QList<Label>> LabelsRepositoryImpl::createLabelsWithDefinedOrganization(const QList<Label> &labels) const
{
    using Result = foundation::Either<RepositoryErrorPtr, QList<Label>>;
    logger()->info(QStringLiteral("LabelsRepository.createLabelsWithDefinedOrganization(%1 labels)").arg(labels.size()));
    if (labels.isEmpty())
        return foundation::rightTask<RepositoryErrorPtr, QList<Label>>({});
    const auto database = m_database;
    const auto logger = this->logger();
    // The continuation calls failed() on the repository, so the task holds a reference that keeps
    // it alive until then. shared_from_this requires the repository to be owned by a shared_ptr.
    const auto self = shared_from_this();
    return TaskEither<RepositoryErrorPtr, QList<Label>>([database, logger, labels, self]() -> QFuture<Result> {
        return database
            ->writeTransaction([labels](replivo::SqliteConnection &c) {
                LabelReferences::requireForNewLabels(c, labels);
                for (const Label &label : labels)
                    insertLabelRow(c, label);
            })
            .then(QtFuture::Launch::Sync, [logger, labels, self](QFuture<void> done) -> Result {
                // Because the continuation takes the future itself, it also runs when the
                // transaction failed, and waitForFinished rethrows the stored exception here. A
                // continuation without that parameter would be skipped and the failure would not
                // become a Left.
                try {
                    done.waitForFinished();
                } catch (...) {
                    return Result::left(self->failed(QStringLiteral("LabelsRepository.createLabelsWithDefinedOrganization"),
                                                     foundation::unwrapException(std::current_exception())));
                }
                logger->info(QStringLiteral("LabelsRepository.createLabelsWithDefinedOrganization: SUCCESS (%1 labels)").arg(labels.size()));
                return Result::right(labels);
            });
    });
}

TaskEither<RepositoryErrorPtr, Label> LabelsRepositoryImpl::updateLabel(const Label &label, const HistoryOf<Label> &history) const
{
    logger()->info(QStringLiteral("LabelsRepository.updateLabel(%1, name: %2)").arg(label.id, label.name));
    const auto database = m_database;
    const auto logger = this->logger();
    const auto clock = m_clock;
    const bool localOnly = isLocalOnly();
    return withValidatedTask<Label>([database, logger, clock, label, history, localOnly](const QString &orgId) {
        // Read once, so that the stored row, the label given to history and the returned label
        // have the same update time.
        const auto now = clock->now();
        // The stored row gets the validated organisation id, while the label given to history and
        // the one returned keep the organisation the caller passed.
        const Label written = label.copyWith({.organizationId = orgId, .updatedAt = now});
        return database
            ->writeTransaction([written, orgId, history, localOnly, answer = label.copyWith({.updatedAt = now})](replivo::SqliteConnection &c) {
                const qint64 mark = edit_history::queueMark(c, localOnly);
                // Must run before the update, since it compares the new parent with the one the
                // row still holds. After the update they would be equal, and a missing parent
                // would pass.
                LabelReferences::requireForChangedLabels(c, {written});
                updateLabelRow(c, written, orgId);
                if (history)
                    edit_history::writeOn(c, history(answer), orgId, localOnly, mark);
            })
            .then(QtFuture::Launch::Sync, [logger, label, now] {
                logger->info(QStringLiteral("LabelsRepository.updateLabel: SUCCESS"));
                return label.copyWith({.updatedAt = now});
            });
    });
}

TaskEither<RepositoryErrorPtr, QList<Label>> LabelsRepositoryImpl::deleteLabel(const QString &id, const HistoryOf<QList<Label>> &history) const
{
    logger()->info(QStringLiteral("LabelsRepository.deleteLabel(%1)").arg(id));
    const auto database = m_database;
    const auto logger = this->logger();
    const auto clock = m_clock;
    const bool localOnly = isLocalOnly();
    return withValidatedTask<QList<Label>>([database, logger, clock, id, history, localOnly](const QString &orgId) {
        const auto now = clock->now();
        return database
            ->writeTransaction([id, orgId, now, history, localOnly](replivo::SqliteConnection &c) {
                const qint64 mark = edit_history::queueMark(c, localOnly);
                QList<Label> moved;
                const QList<Label> deleted =
                    labelsToDomain(c.execute(QStringLiteral("SELECT * FROM labels WHERE ") + kLabelInOrganization, {id, orgId}));
                // An unknown id is not an error: nothing is written, no history is recorded and
                // the answer is an empty list. A deleted label without children gives an empty
                // list too.
                if (deleted.isEmpty())
                    return moved;
                // The children move up to the deleted label's parent, so no subtree is left hanging
                // below a missing label; each row is written as the label sheet writes a move.
                const QList<Label> children =
                    labelsToDomain(c.execute(QStringLiteral("SELECT * FROM labels WHERE parentId = ? AND organizationId = ?"), {id, orgId}));
                for (const Label &child : children) {
                    // With A above B above C, deleting B gives C the parent A. Only direct
                    // children are rewritten; deeper labels keep their parents and move along with
                    // them. No reference check runs, as the new parent is the one the deleted row
                    // held.
                    moved.append(child.copyWith({.parentId = deleted.first().parentId, .organizationId = orgId, .updatedAt = now}));
                    updateLabelRow(c, moved.last(), orgId);
                }
                c.execute(QStringLiteral("DELETE FROM labels WHERE ") + kLabelInOrganization, {id, orgId});
                // history receives the children as rewritten, not the deleted label; the same list
                // is returned to the caller.
                if (history)
                    edit_history::writeOn(c, history(moved), orgId, localOnly, mark);
                return moved;
            })
            .then(QtFuture::Launch::Sync, [logger](const QList<Label> &moved) {
                logger->info(QStringLiteral("LabelsRepository.deleteLabel: SUCCESS"));
                return moved;
            });
    });
}

} // namespace tovrik
