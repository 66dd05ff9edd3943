#include "tovrik/infrastructure/repositories/changelog_repository_impl.h"

namespace tovrik {

using foundation::TaskEither;
using foundation::Unit;

ChangelogRepositoryImpl::ChangelogRepositoryImpl(std::shared_ptr<AppDatabase> database, QString organizationId,
                                                 OrganizationRepositoryPtr organizationRepository, bool isLocalOnly,
                                                 foundation::LoggerPtr logger, std::shared_ptr<const foundation::Clock> clock)
    : OrganizationScopedRepositoryBase(QStringLiteral("ChangelogRepositoryImpl"), std::move(organizationId),
                                       std::move(organizationRepository), isLocalOnly, std::move(logger)),
      m_database(std::move(database)), m_clock(clock ? std::move(clock) : foundation::Clock::system())
{
}

TaskEither<RepositoryErrorPtr, Unit> ChangelogRepositoryImpl::createChangelogEntries(const QList<Changelog> &) const
{
    return foundation::rightTask<RepositoryErrorPtr, Unit>(foundation::unit);
}

TaskEither<RepositoryErrorPtr, Changelog> ChangelogRepositoryImpl::updateChangelogEntry(const Changelog &entry) const
{
    return foundation::rightTask<RepositoryErrorPtr, Changelog>(entry);
}

foundation::Stream<std::optional<Changelog>> ChangelogRepositoryImpl::watchRecentChangelogForElement(const QString &, ChangelogElementType,
                                                                                                     const foundation::DateTime &) const
{
    return emitOnce(std::optional<Changelog>());
}

QFuture<QHash<QString, Changelog>> ChangelogRepositoryImpl::getRecentChangelogForElements(const QStringList &, ChangelogElementType,
                                                                                          const foundation::DateTime &) const
{
    return readyFuture(QHash<QString, Changelog>());
}

foundation::Stream<QList<Changelog>> ChangelogRepositoryImpl::watchChangelogForElement(const QString &, ChangelogElementType) const
{
    return emitOnce(QList<Changelog>());
}

foundation::Stream<QList<Changelog>> ChangelogRepositoryImpl::watchRecentChangelogForItems(const RecentChangelogForItemsConfig &) const
{
    return emitOnce(QList<Changelog>());
}

foundation::Stream<QList<Changelog>> ChangelogRepositoryImpl::watchRecentChangelog(int) const { return emitOnce(QList<Changelog>()); }

foundation::Stream<QStringList> ChangelogRepositoryImpl::watchDistinctUserIds() const { return emitOnce(QStringList()); }

foundation::Stream<QList<Changelog>> ChangelogRepositoryImpl::watchEntries(const QString &, const QVariantList &, const QString &) const
{
    return emitOnce(QList<Changelog>());
}

} // namespace tovrik
