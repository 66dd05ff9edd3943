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

    using Statement = std::pair<QString, QVariantList>;

    // Where the history's order stands the entry a key names: at the instant it reads from the
    // entry's time text or, where it reads none (a time without seconds, the compact forms the
    // rows' reader also takes), after every dated entry, among the undated ones by id.
    struct KeyPlace {
        std::optional<qint64> instant;
        QString id;
    };
    struct StretchPlaces {
        std::optional<KeyPlace> after{};
        std::optional<KeyPlace> through{};
    };
    // The keys of `stretch` where their entries stand on `c`; a key whose entry has gone stands at
    // its own time.
    static StretchPlaces placeOn(replivo::SqliteConnection &c, const ChangelogStretch &stretch);

    // The statements of a page of the organisation's history (`config` but its stretch) and of
    // one element's, with their bound values, run in turn until the page holds `limit` entries:
    // newest first, each walking the history's index and stopping after `limit` or at the
    // stretch's end. Without a stretch one statement reads the whole order; with one, the
    // stretch's dated entries come first and its undated ones after them, each part left out
    // where the stretch holds none of it.
    static QList<Statement> organizationHistoryStatements(const QString &organizationId, const RecentChangelogForItemsConfig &config,
                                                          const StretchPlaces &places);
    static QList<Statement> elementHistoryStatements(const QString &organizationId, const QString &elementId, ChangelogElementType elementType,
                                                     ChangelogFilterType filter, std::optional<int> limit, const StretchPlaces &places);
    // The pages themselves, read on `c`.
    static QList<Changelog> organizationHistoryOn(replivo::SqliteConnection &c, const QString &organizationId,
                                                  const RecentChangelogForItemsConfig &config);
    static QList<Changelog> elementHistoryOn(replivo::SqliteConnection &c, const QString &organizationId, const QString &elementId,
                                             ChangelogElementType elementType, ChangelogFilterType filter, std::optional<int> limit,
                                             const ChangelogStretch &stretch = {});

    foundation::TaskEither<RepositoryErrorPtr, foundation::Unit> createChangelogEntries(const QList<Changelog> &entries) const override;
    foundation::TaskEither<RepositoryErrorPtr, Changelog> updateChangelogEntry(const Changelog &entry, const std::optional<ChangeData> &edit = std::nullopt) const override;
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
    // organisation check; one prepared statement); in synced mode the entries hold the edits of the
    // caller's transaction.
    void insertNewEntriesOn(replivo::SqliteConnection &connection, const QList<Changelog> &entries) const;

private:
    // The entries `read` answers on one connection, watched; every emission logs "<emitted>: <count> entries".
    foundation::Stream<QList<Changelog>> watchEntries(std::function<QList<Changelog>(replivo::SqliteConnection &)> read,
                                                      const QString &emitted) const;

    std::shared_ptr<AppDatabase> m_database;
    std::shared_ptr<const foundation::Clock> m_clock;
};

} // namespace tovrik
