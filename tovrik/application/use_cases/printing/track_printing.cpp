#include "tovrik/application/use_cases/printing/track_printing.h"

#include "tovrik/application/use_cases/printing/handled_failure.h"

#include <QCoreApplication>

namespace tovrik {

namespace {

using TrackingResult = foundation::Either<RepositoryErrorPtr, foundation::Unit>;

const QString kFailed = QStringLiteral("Failed to track printing session");

} // namespace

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
            const QString userId = settings->getCurrentUserId().value_or(QString());
            qint64 labels = 0;
            printedItems.forEach([&labels](const QString &, int count) { labels += count; });
            log->info(QStringLiteral("Tracking printing session: %1 items, %2 labels").arg(printedItems.size()).arg(labels));

            QList<Item> stamped;
            for (const Item &item : items) {
                if (printedItems.contains(item.id))
                    stamped.append(item.copyWith({.lastPrintedAt = now,
                                                  .lastPrintedCount = printedItems.value(item.id),
                                                  .lastPrintedByUserId = userId,
                                                  .updatedAt = now}));
            }
            QFuture<void> updated = QtFuture::makeReadyFuture();
            if (!stamped.isEmpty()) {
                const qsizetype count = stamped.size();
                updated = repository->bulkUpdateItems(stamped).run().then(
                    QtFuture::Launch::Sync, [log, count](const foundation::Either<RepositoryErrorPtr, QList<Item>> &result) {
                        if (result.isLeft())
                            log->warning(QStringLiteral("Failed to update printing fields for %1 items: %2").arg(count).arg(result.left()->toString()));
                        else
                            log->debug(QStringLiteral("Updated printing fields for %1 items").arg(count));
                    });
            }
            // The change tracker lives on the main thread; the update settles on a database thread.
            return updated
                .then(QCoreApplication::instance(),
                      [tracker, printedItems, labelSize, printMode](QFuture<void> done) {
                          done.waitForFinished();
                          return tracker->trackPrinting(printedItems, labelSize, printMode);
                      })
                .unwrap()
                .then(QtFuture::Launch::Sync, [failed](QFuture<void> done) -> TrackingResult {
                    try {
                        done.waitForFinished();
                        return TrackingResult::right(foundation::unit);
                    } catch (...) {
                        return failed(foundation::unwrapException(std::current_exception()));
                    }
                });
        } catch (...) {
            return QtFuture::makeReadyFuture(failed(std::current_exception()));
        }
    });
}

} // namespace tovrik
