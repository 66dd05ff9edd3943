#pragma once

#include "tovrik/domain/changelog/changelog.h"
#include "tovrik/domain/changelog/changelog_stretch.h"
#include "tovrik/domain/changelog/changelog_with_named_rows.h"
#include "tovrik/domain/errors/repository_error.h"
#include "tovrik/domain/statistics/changelog_facts.h"

#include "foundation/date_time.h"
#include "foundation/stream.h"
#include "foundation/task.h"
#include "foundation/unit.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

namespace tovrik {

// The optional conditions of watchRecentChangelogForItems; a field left unset applies none.
struct RecentChangelogForItemsConfig {
    std::optional<QStringList> itemIds{};  // empty or unset: entries of every element
    std::optional<QStringList> userIds{};
    std::optional<ChangelogModificationType> modificationType{};
    std::optional<foundation::DateTime> afterDate{};   // createdAt at or after
    std::optional<foundation::DateTime> beforeDate{};  // createdAt up to the end of that day
    std::optional<int> limit{};
    ChangelogStretch stretch{};  // a next page: after the last entry shown
};

// The change entries of the current organisation. Writes store entries under the current
// organisation; watches emit at once and again whenever the change table changes. Lists are
// newest first.
class ChangelogRepository {
public:
    virtual ~ChangelogRepository() = default;

    // All entries or none, in one transaction; an empty list succeeds without any check. Entries of
    // an edit go into the edit's own write instead (see EditHistory): these hold no queued edit.
    virtual foundation::TaskEither<RepositoryErrorPtr, foundation::Unit> createChangelogEntries(const QList<Changelog> &entries) const = 0;
    // Rewrites every column of the entry with this id; answers the entry with updatedAt now. No
    // matching row is no failure. `edit` is the changes merged into the entry (unused by the store:
    // an edit's history goes into the edit's own write).
    virtual foundation::TaskEither<RepositoryErrorPtr, Changelog> updateChangelogEntry(const Changelog &entry,
                                                                                     const std::optional<ChangeData> &edit = std::nullopt) const = 0;
    // The element's newest entry created at or after `since`, or none.
    virtual foundation::Stream<std::optional<Changelog>>
    watchRecentChangelogForElement(const QString &elementId, ChangelogElementType elementType, const foundation::DateTime &since) const = 0;
    // One query, not watched: for each element id its newest entry created at or after `since`.
    // A failing query or an unreadable row fails the future.
    virtual QFuture<QHash<QString, Changelog>> getRecentChangelogForElements(const QStringList &elementIds, ChangelogElementType elementType,
                                                                             const foundation::DateTime &since) const = 0;
    virtual foundation::Stream<QList<Changelog>> watchChangelogForElement(const QString &elementId, ChangelogElementType elementType) const = 0;
    // The windowed read of one element's history: its entries in `stretch` that pass `filter`, in
    // the order of watchChangelogForElement (newest first, ties by id), at most `limit` of them when
    // given. This default narrows the whole list; implementations over a database narrow and limit
    // in SQL, walking the element's index.
    virtual foundation::Stream<QList<Changelog>> watchChangelogPageForElement(const QString &elementId, ChangelogElementType elementType,
                                                                              ChangelogFilterType filter, std::optional<int> limit,
                                                                              const ChangelogStretch &stretch = {}) const
    {
        return watchChangelogForElement(elementId, elementType).map([filter, limit, stretch](const QList<Changelog> &entries) {
            QList<Changelog> kept;
            for (const Changelog &entry : entries) {
                if (limit && kept.size() >= *limit)
                    break;
                if (stretch.holds(entry) && changeDataPassesFilter(entry.data, filter))
                    kept.append(entry);
            }
            return kept;
        });
    }
    // Newest first, ties by id, so that a list read with a limit is the start of the list read
    // without one.
    virtual foundation::Stream<QList<Changelog>> watchRecentChangelogForItems(const RecentChangelogForItemsConfig &config = {}) const = 0;
    // The entries of watchRecentChangelogForItems with the rows they name, read together in one
    // job of the database (a page of the organisation history as its cards show it); watched alike.
    virtual foundation::Stream<ChangelogWithNamedRows> watchRecentChangelogWithNamedRows(const RecentChangelogForItemsConfig &config) const = 0;
    // The number of entries watchRecentChangelogForItems gives for `config` without its limit.
    // This default counts the whole list; implementations over a database count in SQL.
    virtual foundation::Stream<int> watchChangelogCount(const RecentChangelogForItemsConfig &config) const
    {
        RecentChangelogForItemsConfig unlimited = config;
        unlimited.limit = std::nullopt;
        return watchRecentChangelogForItems(unlimited).map([](const QList<Changelog> &entries) { return int(entries.size()); });
    }
    virtual foundation::Stream<QList<Changelog>> watchRecentChangelog(int limit) const = 0;
    // The ids of the users who made entries, in no particular order.
    virtual foundation::Stream<QStringList> watchDistinctUserIds() const = 0;
    // The entries of every element type created at or after `from` and, when given, before
    // `until`, without their data, newest first. This default reads whole entries;
    // implementations over a database read the few columns alone.
    virtual foundation::Stream<QList<ChangelogFacts>> watchChangelogFacts(const foundation::DateTime &from,
                                                                          const std::optional<foundation::DateTime> &until) const
    {
        return watchRecentChangelogForItems({.afterDate = from}).map([until](const QList<Changelog> &entries) {
            QList<ChangelogFacts> facts;
            for (const Changelog &entry : entries) {
                if (until && !entry.createdAt.isBefore(*until))
                    continue;
                facts.append(ChangelogFacts{.elementType = entry.elementType, .elementId = entry.elementId,
                                            .modificationType = entry.modificationType, .userId = entry.userId,
                                            .userName = entry.userName, .createdAt = entry.createdAt});
            }
            return facts;
        });
    }
};
using ChangelogRepositoryPtr = std::shared_ptr<ChangelogRepository>;

} // namespace tovrik
