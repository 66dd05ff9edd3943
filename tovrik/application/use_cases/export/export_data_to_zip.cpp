/*
 * Collects the data for an export one read after another into a shared struct, has the service
 * pack it and gives either the archive's bytes or a repository error. Each step stores the list it
 * receives and returns the future of the next read, so the order of the chain is the order of the
 * reads. A failing step skips the steps after it, and the last continuation turns the failure into
 * the error result.
 */
#include "tovrik/application/use_cases/export/export_data_to_zip.h"

#include "foundation/first_value.h"

namespace tovrik {

namespace {

// Chains a step that itself returns a future and flattens the nested future, so the next step
// receives the value. With Launch::Sync the step runs on the thread that completes the former
// future, or at once on the calling thread if that future is already finished.
template <typename T, typename Next>
auto after(QFuture<T> future, Next next)
{
    return future.then(QtFuture::Launch::Sync, std::move(next)).unwrap();
}

} // namespace

// A null clock is replaced by the system clock, so call() can use m_clock without a check.
ExportDataToZip::ExportDataToZip(ExportServicePtr service, Repositories repositories, QString organizationId, UseCaseLogger logger,
                                 std::shared_ptr<const foundation::Clock> clock)
    : m_service(std::move(service)), m_repositories(std::move(repositories)), m_organizationId(std::move(organizationId)),
      m_logger(std::move(logger)), m_clock(clock ? std::move(clock) : foundation::Clock::system())
{
}

foundation::TaskEither<RepositoryErrorPtr, QByteArray> ExportDataToZip::call() const
{
    using Result = foundation::Either<RepositoryErrorPtr, QByteArray>;
    // The task holds a copy, so it can run after this object is gone.
    const ExportDataToZip self = *this;
    return foundation::TaskEither<RepositoryErrorPtr, QByteArray>([self]() -> QFuture<Result> {
        const UseCaseLogger logger = self.m_logger;
        // Shared by both catch blocks below, so every failure is logged and wrapped in the same
        // way.
        const auto failed = [logger](std::exception_ptr error) -> Result {
            logger.info(QStringLiteral("Export failed: ") + foundation::describeException(error));
            return Result::left(std::make_shared<RepositoryDatabaseError>(CaughtError(error), QString()));
        };
        try {
            logger.info(QStringLiteral("Starting data export to ZIP"));
            const Repositories r = self.m_repositories;
            const QString organizationId = self.m_organizationId;
            const auto clock = self.m_clock;
            const auto service = self.m_service;
            // The lambdas copy the pointer and not the struct, so all steps fill the same
            // ExportData. They run one after another, which is why it needs no lock.
            const auto data = std::make_shared<ExportData>();
            // The watches first, each continuing on the main thread where its first list arrives;
            // the one plain read last.
            QFuture<QByteArray> bytes =
                after(foundation::firstValue(r.organizations->watchOrganizations()),
                      [=](const QList<Organization> &organizations) {
                          data->organizations = organizations;
                          logger.info(QStringLiteral("Found %1 organizations to export").arg(organizations.size()));
                          return foundation::firstValue(r.items->watchItems());
                      })
                    .then(QtFuture::Launch::Sync,
                          [=](const QList<Item> &items) {
                              data->items = items;
                              return foundation::firstValue(r.labels->watchLabels());
                          })
                    .unwrap()
                    .then(QtFuture::Launch::Sync,
                          [=](const QList<Label> &labels) {
                              data->labels = labels;
                              // Bounded by kChangelogLimit, so a longer history is exported only
                              // in part.
                              return foundation::firstValue(r.changelogs->watchRecentChangelog(kChangelogLimit));
                          })
                    .unwrap()
                    .then(QtFuture::Launch::Sync,
                          [=](const QList<Changelog> &entries) {
                              data->changelogs = entries;
                              // Without an organisation there is nobody to look up: a ready empty
                              // list keeps the chain going and the export has no members.
                              return organizationId.isEmpty() ? QtFuture::makeReadyFuture(QList<MemberUser>())
                                                              : foundation::firstValue(r.members->watchMemberUsers(organizationId));
                          })
                    .unwrap()
                    .then(QtFuture::Launch::Sync,
                          [=](const QList<MemberUser> &members) {
                              data->members = members;
                              return r.itemLabels->getItemLabels();
                          })
                    .unwrap()
                    .then(QtFuture::Launch::Sync, [=](const QList<ItemLabel> &links) {
                        data->itemLabels = links;
                        logger.info(QStringLiteral("Exporting %1 items, %2 labels, %3 changelog entries")
                                        .arg(data->items.size())
                                        .arg(data->labels.size())
                                        .arg(data->changelogs.size()));
                        // Stamped after the last read, just before packing, so the time is not
                        // earlier than any of the data.
                        data->exportedAt = clock->now();
                        return service->exportToZip(*data);
                    })
                    .unwrap();
            // Taking the future instead of its value makes this step run after a failure too;
            // result() then rethrows the error inside the try.
            return bytes.then(QtFuture::Launch::Sync, [logger, failed](QFuture<QByteArray> done) -> Result {
                try {
                    const QByteArray archive = done.result();
                    logger.info(QStringLiteral("Export completed, file size: %1 bytes").arg(archive.size()));
                    return Result::right(archive);
                } catch (...) {
                    // The error has travelled through the futures, so it is unwrapped before it is
                    // described and stored.
                    return failed(foundation::unwrapException(std::current_exception()));
                }
            });
        } catch (...) {
            // Reached when something throws while the chain is being set up, for instance the call
            // that starts the first watch. The caller still gets a finished future with an error
            // result and not an exception.
            return QtFuture::makeReadyFuture(failed(std::current_exception()));
        }
    });
}

} // namespace tovrik
