#pragma once

#include "tovrik/domain/repositories/changelog_repository.h"
#include "tovrik/infrastructure/database/app_database.h"
#include "tovrik/infrastructure/repositories/organization_scoped_repository_base.h"

#include "foundation/clock.h"

namespace tovrik {

class ChangelogRepositoryImpl final : public OrganizationScopedRepositoryBase, public ChangelogRepository {
public:
    ChangelogRepositoryImpl(std::shared_ptr<AppDatabase> database, QString organizationId, OrganizationRepositoryPtr organizationRepository,
                            bool isLocalOnly, foundation::LoggerPtr logger, std::shared_ptr<const foundation::Clock> clock = nullptr);

    // The statements of the organisation's history and of one element's, with their bound values:
    // newest first, walking the history's index and stopping after `limit` or at the stretch's end.
    static std::pair<QString, QVariantList> organizationHistoryStatement(const QString &organizationId, const RecentChangelogForItemsConfig &config);
    static std::pair<QString, QVariantList> elementHistoryStatement(const QString &organizationId, const QString &elementId,
                                                                    ChangelogElementType elementType, ChangelogFilterType filter,
                                                                    std::optional<int> limit, const ChangelogStretch &stretch = {});

    foundation::TaskEither<RepositoryErrorPtr, foundation::Unit> createChangelogEntries(const QList<Changelog> &entries) const override;
    foundation::TaskEither<RepositoryErrorPtr, Changelog> updateChangelogEntry(const Changelog &entry) const override;
    foundation::Stream<std::optional<Changelog>> watchRecentChangelogForElement(const QString &elementId, ChangelogElementType elementType,
                                                                                const foundation::DateTime &since) const override;
    QFuture<QHash<QString, Changelog>> getRecentChangelogForElements(const QStringList &elementIds, ChangelogElementType elementType,
                                                                     const foundation::DateTime &since) const override;
    foundation::Stream<QList<Changelog>> watchChangelogForElement(const QString &elementId, ChangelogElementType elementType) const override;
    foundation::Stream<QList<Changelog>> watchChangelogPageForElement(const QString &elementId, ChangelogElementType elementType,
                                                                      ChangelogFilterType filter, std::optional<int> limit,
                                                                      const ChangelogStretch &stretch = {}) const override;
    foundation::Stream<QList<Changelog>> watchRecentChangelogForItems(const RecentChangelogForItemsConfig &config) const override;
    foundation::Stream<ChangelogWithNamedRows> watchRecentChangelogWithNamedRows(const RecentChangelogForItemsConfig &config) const override;
    foundation::Stream<int> watchChangelogCount(const RecentChangelogForItemsConfig &config) const override;
    foundation::Stream<QList<Changelog>> watchRecentChangelog(int limit) const override;
    foundation::Stream<QStringList> watchDistinctUserIds() const override;
    foundation::Stream<QList<ChangelogFacts>> watchChangelogFacts(const foundation::DateTime &from,
                                                                  const std::optional<foundation::DateTime> &until) const override; // statistics_reads.cpp

    // The rows createChangelogEntries stores for `entries`: each in the current organisation.
    QList<ChangelogsCompanion> rowsForCreation(const QList<Changelog> &entries) const;
    // Stores new entries, stamped as above, on `connection` inside the caller's transaction (no
    // organisation check; one prepared statement).
    void insertNewEntriesOn(replivo::SqliteConnection &connection, const QList<Changelog> &entries) const;

private:
    // The entries of `sql` over `changelog`, watched; every emission logs "<emitted>: <count> entries".
    foundation::Stream<QList<Changelog>> watchEntries(const QString &sql, const QVariantList &parameters, const QString &emitted) const;

    std::shared_ptr<AppDatabase> m_database;
    std::shared_ptr<const foundation::Clock> m_clock;
};

} // namespace tovrik
