/*
 * Turns a finished print run into a deferred task that stamps the printed items and puts one entry
 * for the run in the change history. When at least one given item is in the printed map, the
 * stamps and the entry go through the items repository as a single bulk update; otherwise the
 * tracker writes the entry alone. Both paths read the clock and the current user first and end in
 * a right value, while an exception thrown as the work is started becomes a left one.
 */
#include "tovrik/application/use_cases/printing/track_printing.h"

#include "tovrik/application/use_cases/printing/handled_failure.h"

#include <QCoreApplication>

namespace tovrik {

namespace {

using TrackingResult = foundation::Either<RepositoryErrorPtr, foundation::Unit>;

const QString kFailed = QStringLiteral("Failed to track printing session");

} // namespace

// A null clock is replaced by the system clock, so the task can read the time without a check.
TrackPrinting::TrackPrinting(LocalSettingsRepositoryPtr settings, ItemsRepositoryPtr items, ChangelogTrackerPtr tracker,
                             LoggingServicePtr loggingService, std::shared_ptr<const foundation::Clock> clock)
    : m_settings(std::move(settings)), m_items(std::move(items)), m_tracker(std::move(tracker)),
      m_loggingService(std::move(loggingService)), m_clock(clock ? std::move(clock) : foundation::Clock::system())
{
}

foundation::TaskEither<RepositoryErrorPtr, foundation::Unit> TrackPrinting::call(const ChangelogTracker::PrintedItems &printedItems,
                                                                                  const QList<Item> &items, const QString &labelSize,
                                                                                  const QString &printMode) const
{
    // The task works on copies of the shared pointers and doesn't capture this, so it can still
    // run after the use case is destroyed.
    const LocalSettingsRepositoryPtr settings = m_settings;
    const ItemsRepositoryPtr repository = m_items;
    const ChangelogTrackerPtr tracker = m_tracker;
    const LoggingServicePtr log = m_loggingService;
    const auto clock = m_clock;
    const auto failed = [log](std::exception_ptr error) { return TrackingResult::left(handledFailure(*log, error, kFailed)); };
    return foundation::TaskEither<RepositoryErrorPtr, foundation::Unit>([=]() -> QFuture<TrackingResult> {
        try {
            // One instant for every stamp of the run.
            const foundation::DateTime now = clock->now();
            // With no current user the items are stamped with an empty user id.
            const QString userId = settings->getCurrentUserId().value_or(QString());
            qint64 labels = 0;
            // Adds up the labels over all items for the log: counts of 2 and 3 are logged as 2
            // items, 5 labels.
            printedItems.forEach([&labels](const QString &, int count) { labels += count; });
            log->info(QStringLiteral("Tracking printing session: %1 items, %2 labels").arg(printedItems.size()).arg(labels));

            QList<Item> stamped;
            for (const Item &item : items) {
                // The map decides what is stamped: an item without an entry in it is left out of
                // the bulk update.
                if (printedItems.contains(item.id))
                    stamped.append(item.copyWith({.lastPrintedAt = now,
                                                  .lastPrintedCount = printedItems.value(item.id),
                                                  .lastPrintedByUserId = userId,
                                                  .updatedAt = now}));
            }
            // Nothing of the run is in the register: the entry alone records it.
            if (stamped.isEmpty()) {
                return tracker->trackPrinting(printedItems, labelSize, printMode).then(QtFuture::Launch::Sync, [] {
                    return TrackingResult::right(foundation::unit);
                });
            }
            // The stamps and the run's entry are one write.
            EditAuthor author = tracker->author();
            // The entry takes the instant read above, so its time equals lastPrintedAt and
            // updatedAt of the items.
            author.at = now;
            const EditHistory history = EditHistory{author, {}}.printed(ChangelogTracker::printingRun(printedItems, labelSize, printMode));
            const qsizetype count = stamped.size();
            // The callback ignores the list it is given and returns the one history built for the
            // whole run.
            return repository->bulkUpdateItems(stamped, [history](const QList<Item> &) { return history; })
                .run()
                .then(QtFuture::Launch::Sync, [log, count](const foundation::Either<RepositoryErrorPtr, QList<Item>> &result) {
                    // The labels are printed either way: a failed record is only logged.
                    if (result.isLeft())
                        log->warning(QStringLiteral("Failed to update printing fields for %1 items: %2").arg(count).arg(result.left()->toString()));
                    else
                        log->debug(QStringLiteral("Updated printing fields for %1 items").arg(count));
                    return TrackingResult::right(foundation::unit);
                });
        } catch (...) {
            // The caller gets a finished future holding the left value, not an exception thrown
            // out of the task.
            return QtFuture::makeReadyFuture(failed(std::current_exception()));
        }
    });
}

} // namespace tovrik
