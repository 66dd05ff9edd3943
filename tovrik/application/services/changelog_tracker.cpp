/*
 * Builds change entries from edits and writes them through the changelog repository, either as new
 * entries or merged into a recent one. Creations, deletions and verifications go straight to a
 * batch insert, while other updates and printing runs first look up a recent entry and then choose
 * between merging and inserting. The steps are chained futures that share one immutable context
 * and continue on the main thread, where the current user may be read. Repository errors and
 * exceptions are turned into log records along the way, so a later step still runs after a failed
 * write.
 */
#include "tovrik/application/services/changelog_tracker.h"

#include "foundation/checks.h"
#include "foundation/first_value.h"
#include "foundation/futures.h"
#include "foundation/ids.h"
#include "foundation/logging/log_error.h"
#include "foundation/task.h"
#include "tovrik/domain/changelog/changelog_merge.h"
#include "tovrik/domain/errors/repository_error.h"
#include "tovrik/domain/repositories/changelog_repository.h"
#include "tovrik/infrastructure/local_storage/local_settings_repository.h"
#include "tovrik/infrastructure/logging/logging_service.h"


namespace tovrik {

// Held by shared pointer and captured by the continuations, so work in flight keeps its
// collaborators alive even after the tracker itself is gone.
struct ChangelogTracker::Context {
    ChangelogRepositoryPtr repository;
    LoggingServicePtr loggingService;
    // A function and not a stored id, so an entry gets the user who is current when it is built.
    std::function<QString()> currentUserId;
    std::function<std::optional<QString>()> currentUserName;
    // Not null: the constructor puts the system clock in place of a missing one.
    std::shared_ptr<const foundation::Clock> clock;
};

namespace {

using ContextPtr = std::shared_ptr<const ChangelogTracker::Context>;
using foundation::DateTime;

// The already completed future for paths with nothing to do or nothing left to do; callers can
// chain on it as on a real write.
QFuture<void> done() { return QtFuture::makeReadyFuture(); }

// For errors the repository returns as a value. They carry no exception, so the error's text is
// wrapped in a LogError before logging.
void handleFailure(const ContextPtr &context, const RepositoryErrorPtr &error, const QString &message)
{
    context->loggingService->handle(foundation::LogError(foundation::LogErrorKind::exception, error->toString()), QString(), message);
}

// For errors that arrive as exceptions, including those rethrown by a future. The exception is
// unwrapped first so that the log shows the cause and not its wrapper.
void handleException(const ContextPtr &context, std::exception_ptr error, const QString &message)
{
    context->loggingService->handle(foundation::unwrapException(error), QString(), message);
}

// Reads the user id and name on each call, so it must run on the main thread. The time comes from
// the caller, which lets a batch share one stamp; creation and update time start out equal.
Changelog buildEntry(const ContextPtr &context, const ChangeData &changes, const QString &elementId, ChangelogElementType elementType,
                     ChangelogModificationType modificationType, const DateTime &now)
{
    return Changelog{
        .id = foundation::Ids::uuidV4(),
        .data = changes,
        .elementType = elementType,
        .elementId = elementId,
        .type = ChangelogType::data,
        .modificationType = modificationType,
        .userId = context->currentUserId(),
        .userName = context->currentUserName(),
        .organizationId = QString(),
        .createdAt = now,
        .updatedAt = now,
    };
}

// One new entry per record, all stamped with one time.
QList<Changelog> newEntries(const ContextPtr &context, const QList<ChangelogTracker::ChangeRecord> &records, ChangelogElementType elementType,
                            ChangelogModificationType modificationType)
{
    // Read once before the loop; reading it per record would give entries of one batch different
    // times.
    const DateTime now = context->clock->now();
    QList<Changelog> entries;
    for (const auto &record : records)
        entries.append(buildEntry(context, record.changes, record.elementId, elementType, modificationType, now));
    return entries;
}

// Another user's entry is never merged into: the change is theirs to keep.
bool isCurrentUsers(const ContextPtr &context, const Changelog &entry)
{
    // An entry without a user id counts as having the empty id, so it matches when no user is
    // stored, since the current id is then empty as well.
    return entry.userId.value_or(QString()) == context->currentUserId();
}

// Runs a repository write and logs its outcome: `succeeded` on success, the failure under `failed`.
// The tracker continues on the main thread, here and below: database results arrive on the
// database's threads, and continuing there would also let go of the repository (and with it the
// database) on them.
template <typename T>
QFuture<void> logOutcome(const ContextPtr &context, const foundation::TaskEither<RepositoryErrorPtr, T> &write,
                         std::function<void()> succeeded, const QString &failed)
{
    // The continuation takes the future and not its value. With a plain value it would be skipped
    // when the write throws, and the exception would travel on to the caller instead of the log.
    return write.run().then(foundation::mainThreadContext(), [context, succeeded, failed](QFuture<foundation::Either<RepositoryErrorPtr, T>> result) {
        try {
            // Rethrows an exception held by the write, which the catch below then logs.
            const auto outcome = result.result();
            // Left is a failure the repository reported, right a finished write whose value is not
            // needed here.
            if (outcome.isLeft())
                handleFailure(context, outcome.left(), failed);
            else
                succeeded();
        } catch (...) {
            // Also catches what the success callback throws, so the returned future completes
            // normally in either case.
            handleException(context, std::current_exception(), failed);
        }
    });
}

// Runs `lookup`, then `next` with what it found; any exception of either is only logged, under `failed`.
template <typename T>
QFuture<void> afterLookup(const ContextPtr &context, const QString &failed, const std::function<QFuture<T>()> &lookup,
                          std::function<QFuture<void>(const T &)> next)
{
    // This outer try covers a lookup that throws before it has returned a future; the inner one
    // covers failures that come later through the future.
    try {
        // The continuation itself returns a future, so the result is a future of a future; unwrap
        // flattens it, and the caller waits for the work of `next` too.
        return lookup()
            .then(foundation::mainThreadContext(),
                  [context, failed, next](QFuture<T> found) -> QFuture<void> {
                      try {
                          // Rethrows a failed lookup, in which case `next` does not run. Only what
                          // `next` throws before returning is caught here; failures inside the
                          // future it returns must be handled by that work, as logOutcome does.
                          return next(found.result());
                      } catch (...) {
                          handleException(context, std::current_exception(), failed);
                          return done();
                      }
                  })
            .unwrap();
    } catch (...) {
        handleException(context, std::current_exception(), failed);
        return done();
    }
}

// Stores `entries` in one batch; `stored` and `failed` take the count as %1.
QFuture<void> storeNew(const ContextPtr &context, const QList<Changelog> &entries, const QString &stored, const QString &failed)
{
    // The count is put in before the write starts, so the callback needs only the finished text.
    // With three entries, "Created %1 changelog entries in batch" becomes "Created 3 changelog
    // entries in batch".
    const QString storedText = stored.arg(entries.size());
    // The whole list is a single repository call with a single outcome, so one failure is logged
    // for the batch and not one per entry.
    return logOutcome(context, context->repository->createChangelogEntries(entries),
                      [context, storedText] { context->loggingService->debug(storedText); }, failed.arg(entries.size()));
}

// An entry rewritten with one more edit merged into it, and that edit's own changes.
struct Merged {
    // The full entry as it will be stored, with old and new changes combined.
    Changelog entry;
    // Passed to the repository next to the entry, because the latest edit can't be told apart once
    // it is merged.
    ChangeData edit;
};

// Writes the merged entries one after the other; a failed write does not stop the others.
QFuture<void> writeMerged(const ContextPtr &context, const QList<Merged> &entries, qsizetype index)
{
    // Ends the recursion and also covers an empty list. For two entries the calls run with index
    // 0, 1 and 2, and the last one only completes the chain.
    if (index >= entries.size())
        return done();
    const QString id = entries[index].entry.id;
    // Because logOutcome turns a failed write into a normally completed future, the continuation
    // below still runs and moves on to the next entry.
    return logOutcome(
               context, context->repository->updateChangelogEntry(entries[index].entry, entries[index].edit),
               [context, id] { context->loggingService->debug(QStringLiteral("Merged changelog %1").arg(id)); },
               QStringLiteral("Failed to merge changelog %1").arg(id))
        .then(foundation::mainThreadContext(), [context, entries, index] { return writeMerged(context, entries, index + 1); })
        .unwrap();
}

// Copies the printed items into the count type that the encoding, adding and totalling functions
// take, in the order of the source map.
PrintCounts toCounts(const ChangelogTracker::PrintedItems &printedItems)
{
    PrintCounts counts;
    printedItems.forEach([&counts](const QString &id, int count) { counts.insert(id, count); });
    return counts;
}

// The stored counts (when readable) plus the new ones; new item ids go to the end.
PrintCounts mergePrintedItems(const ContextPtr &context, const std::optional<QString> &stored, const PrintCounts &added)
{
    // Stays empty when there is no stored text or it can't be decoded; the result then holds only
    // the added counts, and the decoding case leaves a warning in the log.
    PrintCounts counts;
    if (stored) {
        const auto read = decodePrintCounts(*stored);
        if (read.isRight())
            counts = read.right();
        else
            context->loggingService->warning(QStringLiteral("Failed to decode existing printedItems: %1").arg(read.left()));
    }
    // With stored counts a: 2, b: 1 and added counts b: 3, c: 1 the result is a: 2, b: 4, c: 1.
    return addPrintCounts(counts, added);
}

// A change with no old value, used for printing data, which describes a run and not a field that
// went from one value to another.
ChangeValue newValue(const QString &value) { return ChangeValue{std::nullopt, value}; }

} // namespace

// Tries the held types in turn; a value that is none matches no branch and gives no text. An empty
// text stays an empty text and an empty list becomes "[]", so both remain distinct from none.
std::optional<QString> ChangelogTracker::DeletedValue::toText() const
{
    if (const auto *text = std::get_if<QString>(&m_value))
        return *text;
    if (const auto *number = std::get_if<qint64>(&m_value))
        return QString::number(*number);
    if (const auto *list = std::get_if<QStringList>(&m_value))
        return u'[' + list->join(QStringLiteral(", ")) + u']';
    return std::nullopt;
}

// The context is built once and is const from then on, which is what allows copies of the tracker
// and running work to share it.
ChangelogTracker::ChangelogTracker(ChangelogRepositoryPtr repository, LoggingServicePtr loggingService,
                                   std::function<QString()> currentUserId, std::function<std::optional<QString>()> currentUserName,
                                   std::shared_ptr<const foundation::Clock> clock)
    : m_context(std::make_shared<const Context>(Context{std::move(repository), std::move(loggingService), std::move(currentUserId),
                                                        std::move(currentUserName),
                                                        clock ? std::move(clock) : foundation::Clock::system()}))
{
}

// Both lambdas keep the settings repository alive and ask it on each call, so a change of the
// stored user is seen by the next entry without a new tracker.
ChangelogTrackerPtr ChangelogTracker::overSettings(ChangelogRepositoryPtr repository, LoggingServicePtr loggingService,
                                                  LocalSettingsRepositoryPtr settings, std::shared_ptr<const foundation::Clock> clock)
{
    return std::make_shared<const ChangelogTracker>(
        std::move(repository), std::move(loggingService), [settings] { return settings->getCurrentUserId().value_or(QString()); },
        [settings] { return settings->getCurrentUserName(); }, std::move(clock));
}

// Takes id, name and time together at the moment of the call; a caller that keeps the result keeps
// that moment's user.
EditAuthor ChangelogTracker::author() const
{
    ORDOVA_ASSERT_MAIN_THREAD("ChangelogTracker::author");
    return EditAuthor{m_context->currentUserId(), m_context->currentUserName(), m_context->clock->now()};
}

// Values go on the old side and the new side stays none, the reverse of printing data. A field
// whose last value was none still gets its key, with none on both sides.
ChangeData ChangelogTracker::deletionChanges(const DeletedData &deletedData)
{
    ChangeData changes;
    deletedData.forEach([&changes](const QString &key, const DeletedValue &value) { changes.insert(key, ChangeValue{value.toText(), std::nullopt}); });
    return changes;
}

// The total is computed from the same counts that are encoded, so the two can't disagree: items a:
// 2 and b: 3 give a total of "5". Numbers are stored as text like the other values.
ChangeData ChangelogTracker::printingRun(const PrintedItems &printedItems, const QString &labelSize, const QString &printMode)
{
    const PrintCounts run = toCounts(printedItems);
    return ChangeData{{QStringLiteral("printedItems"), newValue(encodePrintCounts(run))},
                      {QStringLiteral("labelSize"), newValue(labelSize)},
                      {QStringLiteral("totalLabels"), newValue(QString::number(totalLabels(run)))},
                      {QStringLiteral("printMode"), newValue(printMode)}};
}

// A list of one record, so single and bulk creations share the same checks, logging and write.
QFuture<void> ChangelogTracker::trackCreation(const ChangeData &changes, const QString &elementId, ChangelogElementType elementType,
                                              ChangelogModificationType modificationType) const
{
    return trackBulkCreation({ChangeRecord{changes, elementId}}, elementType, modificationType);
}

// Each record becomes a new entry without any lookup, so creations are not merged with what was
// stored before.
QFuture<void> ChangelogTracker::trackBulkCreation(const QList<ChangeRecord> &records, ChangelogElementType elementType,
                                                  ChangelogModificationType modificationType) const
{
    ORDOVA_ASSERT_MAIN_THREAD("ChangelogTracker::trackBulkCreation");
    if (records.isEmpty())
        return done();
    const ContextPtr &context = m_context;
    context->loggingService->info(QStringLiteral("Tracking bulk creation for %1 %2 elements").arg(records.size()).arg(enumName(elementType)));
    return storeNew(context, newEntries(context, records, elementType, modificationType),
                    QStringLiteral("Created %1 creation changelog entries in batch"),
                    QStringLiteral("Failed to batch create %1 creation changelog entries"));
}

// Goes through the bulk path with one record, so a single update follows the same merge rules.
QFuture<void> ChangelogTracker::trackUpdate(const ChangeData &changes, const QString &elementId, ChangelogElementType elementType,
                                            ChangelogModificationType modificationType) const
{
    return trackBulkUpdate(elementType, {ChangeRecord{changes, elementId}}, modificationType);
}

// Looks up the recent entries of all elements at once, sorts the records into new and merged
// entries, then writes the new ones as a batch and the merged ones singly. The returned future
// covers the lookup and all these writes.
QFuture<void> ChangelogTracker::trackBulkUpdate(ChangelogElementType elementType, const QList<ChangeRecord> &records,
                                                ChangelogModificationType modificationType) const
{
    ORDOVA_ASSERT_MAIN_THREAD("ChangelogTracker::trackBulkUpdate");
    if (records.isEmpty())
        return done();
    const ContextPtr context = m_context;
    context->loggingService->info(QStringLiteral("Tracking bulk update for %1 %2 elements").arg(records.size()).arg(enumName(elementType)));
    if (modificationType == ChangelogModificationType::verification) {
        // Every verification is an entry of its own.
        return storeNew(context, newEntries(context, records, elementType, modificationType),
                        QStringLiteral("Created %1 verification changelog entries in batch"),
                        QStringLiteral("Failed to batch create %1 verification changelog entries"));
    }
    // Taken before the lookup and used for the window's start as well as for the stamps, so the
    // time the database needs does not shift either of them.
    const DateTime now = context->clock->now();
    QStringList elementIds;
    for (const ChangeRecord &record : records)
        elementIds.append(record.elementId);
    return afterLookup<QHash<QString, Changelog>>(
        context, QStringLiteral("Failed to track bulk update for %1 elements").arg(records.size()),
        [context, elementIds, elementType, now] {
            // The window reaches back from the start of the call: at 12:10:00 with 300 seconds,
            // the search begins at 12:05:00.
            return context->repository->getRecentChangelogForElements(elementIds, elementType, now.addSeconds(-kMergeWindowSeconds));
        },
        [context, records, elementType, modificationType, now](const QHash<QString, Changelog> &recent) {
            QList<Changelog> created;
            QList<Merged> merged;
            for (const ChangeRecord &record : records) {
                // An element without an entry in the window is absent from the result, so the end
                // check must come before the entry is read.
                const auto found = recent.constFind(record.elementId);
                // A merge that takes a value back would hide that it ever changed. If the entry
                // says 5 to 7 and the edit says 7 to 5, the edit therefore becomes an entry of its
                // own. A merged entry keeps its id and gets a new update time.
                if (found != recent.constEnd() && isCurrentUsers(context, *found) && !wouldMergeCauseReversion(found->data, record.changes))
                    merged.append({found->copyWith({.data = mergeChanges(found->data, record.changes), .updatedAt = now}), record.changes});
                else
                    created.append(buildEntry(context, record.changes, record.elementId, elementType, modificationType, now));
            }
            // New entries first: a failing merge leaves them stored.
            QFuture<void> stored = created.isEmpty() ? done()
                                                     : storeNew(context, created, QStringLiteral("Created %1 changelog entries in batch"),
                                                                QStringLiteral("Failed to batch create %1 changelog entries"));
            // A failed batch has been logged and its future completes normally, so the merges are
            // still written after it.
            return stored.then(foundation::mainThreadContext(), [context, merged] { return writeMerged(context, merged, 0); }).unwrap();
        });
}

// One deletion takes the bulk path as well, including its conversion of the last values.
QFuture<void> ChangelogTracker::trackDeletion(const DeletedData &deletedData, const QString &elementId, ChangelogElementType elementType) const
{
    return trackBulkDeletion({DeletionRecord{deletedData, elementId}}, elementType);
}

// Deletions are not merged into recent entries; each record gets an entry with the fixed
// modification type delete_.
QFuture<void> ChangelogTracker::trackBulkDeletion(const QList<DeletionRecord> &records, ChangelogElementType elementType) const
{
    ORDOVA_ASSERT_MAIN_THREAD("ChangelogTracker::trackBulkDeletion");
    if (records.isEmpty())
        return done();
    const ContextPtr &context = m_context;
    context->loggingService->info(QStringLiteral("Tracking bulk deletion for %1 %2 elements").arg(records.size()).arg(enumName(elementType)));
    // Shared by the whole batch, as in newEntries, which can't be used here because each record's
    // values must first be converted into changes.
    const DateTime now = context->clock->now();
    QList<Changelog> entries;
    for (const DeletionRecord &record : records) {
        entries.append(buildEntry(context, deletionChanges(record.deletedData), record.elementId, elementType, ChangelogModificationType::delete_, now));
    }
    return storeNew(context, entries, QStringLiteral("Created %1 deletion changelog entries in batch"),
                    QStringLiteral("Failed to batch create %1 deletion changelog entries"));
}

// Extends the user's recent printing entry when the print mode matches and otherwise stores a new
// one. Unlike the bulk operations it does not return early for an empty map.
QFuture<void> ChangelogTracker::trackPrinting(const PrintedItems &printedItems, const QString &labelSize, const QString &printMode) const
{
    ORDOVA_ASSERT_MAIN_THREAD("ChangelogTracker::trackPrinting");
    const ContextPtr context = m_context;
    context->loggingService->info(QStringLiteral("Tracking printing session: %1 items").arg(printedItems.size()));
    // A copy of the tracker, which shares the context, for the continuation below; capturing
    // `this` would tie that later step to the lifetime of the object called.
    const ChangelogTracker self = *this;
    const DateTime now = context->clock->now();
    // The repository offers this lookup as a stream, and its first value is enough for the
    // decision; later changes to the entry are not followed.
    return afterLookup<std::optional<Changelog>>(
        context, QStringLiteral("Failed to track printing session"),
        [context, now] {
            // Only printing entries have an empty element id.
            return foundation::firstValue(context->repository->watchRecentChangelogForElement(QString(), ChangelogElementType::item,
                                                                                              now.addSeconds(-kMergeWindowSeconds)));
        },
        [context, self, printedItems, labelSize, printMode, now](const std::optional<Changelog> &recent) {
            // The check that an entry was found comes first, as the others read from it. Label
            // size is not compared, so runs of different sizes can share an entry.
            const bool samePrintRun = recent && recent->modificationType == ChangelogModificationType::printing
                                      && recent->data.value(QStringLiteral("printMode")).newValue == printMode
                                      && isCurrentUsers(context, *recent);
            // This run alone: a new entry's data, and the edit a merge records.
            const PrintCounts run = toCounts(printedItems);
            const ChangeData runData = printingRun(printedItems, labelSize, printMode);
            // Allowed here because the continuation runs on the main thread, which the creation
            // path asserts. That path reads the clock again, so the new entry's time is that of
            // its creation and not `now`.
            if (!samePrintRun)
                return self.trackCreation(runData, QString(), ChangelogElementType::item, ChangelogModificationType::printing);
            // A stored a: 2 and a run of a: 1, b: 4 give a: 3, b: 4, and the sum below is 7.
            const PrintCounts counts = mergePrintedItems(context, recent->data.value(QStringLiteral("printedItems")).newValue, run);
            // Summed over the merged counts instead of added to the stored total, which keeps the
            // total in step with the items even when the stored counts could not be read.
            const qint64 sum = totalLabels(counts);
            // Starts from the stored data so that keys not set below, such as printMode, are kept.
            ChangeData data = recent->data;
            data.insert(QStringLiteral("printedItems"), newValue(encodePrintCounts(counts)));
            data.insert(QStringLiteral("totalLabels"), newValue(QString::number(sum)));
            // The entry has room for one size, so the latest run's size takes the place of the
            // earlier one.
            data.insert(QStringLiteral("labelSize"), newValue(labelSize));
            const Changelog merged = recent->copyWith({.data = data, .updatedAt = now});
            // The repository gets the summed entry to store and, beside it, this run's own data,
            // so the edit shows only what was printed now.
            return logOutcome(
                context, context->repository->updateChangelogEntry(merged, runData),
                [context, id = merged.id, sum] {
                    context->loggingService->info(QStringLiteral("Merged printing changelog %1: %2 total labels").arg(id, QString::number(sum)));
                },
                QStringLiteral("Failed to merge printing changelog entry"));
        });
}

} // namespace tovrik
