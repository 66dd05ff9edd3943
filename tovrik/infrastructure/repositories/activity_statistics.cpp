// The statistics over time: activity per period, the register's growth and activity per user.

#include "tovrik/infrastructure/repositories/statistics_calculations.h"

#include <QHash>

#include <algorithm>

namespace tovrik {

using foundation::DateTime;

namespace {

// Seven periods need eight bounds, which is why the arrays below have kPeriods + 1 entries.
constexpr int kPeriods = 7;

// The period of `bounds` holding `instant`, or -1 outside them all.
int periodOf(const std::array<DateTime, kPeriods + 1> &bounds, const DateTime &instant)
{
    // Periods are half-open: an instant equal to the last bound is outside. Without that check the
    // search below would give 7, one past the last period.
    if (instant < bounds.front() || instant >= bounds.back())
        return -1;
    // Finds the first bound later than the instant; the period is the one before it. An instant
    // equal to bounds[2] stops at bounds[3] and gives 2. The bounds must be in ascending order for
    // this.
    const auto after = std::upper_bound(bounds.begin(), bounds.end(), instant);
    return int(after - bounds.begin()) - 1;
}

} // namespace

// Entries 0 to 6 are the starts of the periods, oldest first, and entry 7 is the end of the
// current one. For i = 0 the offset passed is 6, for i = 6 it is 0.
std::array<DateTime, 8> statisticsPeriodBounds(foundation::Period period, const DateTime &now)
{
    std::array<DateTime, kPeriods + 1> bounds;
    for (int i = 0; i < kPeriods; ++i)
        bounds[std::size_t(i)] = foundation::periodBoundaries(now, period, kPeriods - 1 - i).first;
    bounds[kPeriods] = foundation::periodBoundaries(now, period, 0).second;
    return bounds;
}

// Gives one point per period, including those without activity. Creations are taken from the
// items' own creation times, and the other four kinds from the changelog.
QList<ActivityTimelinePoint> computeActivityTimeline(foundation::Period period, const DateTime &now, const QList<ItemFacts> &items,
                                                     const QList<ChangelogFacts> &entries)
{
    const auto bounds = statisticsPeriodBounds(period, now);
    QList<ActivityTimelinePoint> points;
    points.reserve(kPeriods);
    for (int i = 0; i < kPeriods; ++i)
        points.append(ActivityTimelinePoint{.date = bounds[std::size_t(i)], .created = 0, .modified = 0, .deleted = 0, .verified = 0,
                                            .printed = 0, .createdItemIds = {}, .modifiedItemIds = {}, .deletedItemIds = {},
                                            .verifiedItemIds = {}, .printedItemIds = {}});
    for (const ItemFacts &item : items) {
        // An item whose creation time could not be read belongs to no period and is left out.
        if (!item.reads(ItemFacts::createdAtUnreadable))
            continue;
        if (const int p = periodOf(bounds, item.createdAt); p >= 0)
            points[p].createdItemIds.append(item.id);
    }
    // In the order of the entries (newest first).
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
        if (entry->elementType != ChangelogElementType::item)
            continue;
        const int p = periodOf(bounds, entry->createdAt);
        if (p < 0)
            continue;
        ActivityTimelinePoint &point = points[p];
        switch (entry->modificationType) {
        // Already counted from the items above; adding the entry too would count a creation twice.
        case ChangelogModificationType::create:
            break;
        case ChangelogModificationType::update:
            // An id is added per entry, so an item updated three times in one period appears three
            // times and adds 3 to modified.
            point.modifiedItemIds.append(entry->elementId);
            break;
        case ChangelogModificationType::delete_:
            point.deletedItemIds.append(entry->elementId);
            break;
        case ChangelogModificationType::verification:
            point.verifiedItemIds.append(entry->elementId);
            break;
        case ChangelogModificationType::printing:
            point.printedItemIds.append(entry->elementId);
            break;
        }
    }
    // Counts are set last, from the finished lists, so a count and its list of ids cannot
    // disagree.
    for (ActivityTimelinePoint &point : points) {
        point.created = point.createdItemIds.size();
        point.modified = point.modifiedItemIds.size();
        point.deleted = point.deletedItemIds.size();
        point.verified = point.verifiedItemIds.size();
        point.printed = point.printedItemIds.size();
    }
    return points;
}

// Each point counts the items created before its period's end, including those older than the
// first period. An item created in period 3 is thus in points 3 to 6. The point's date is the
// period's start, though the count is as of its end.
QList<CumulativeCountPoint> computeCumulativeItemCount(foundation::Period period, const DateTime &now, const QList<ItemFacts> &items)
{
    const auto bounds = statisticsPeriodBounds(period, now);
    QList<CumulativeCountPoint> points;
    points.reserve(kPeriods);
    for (int i = 0; i < kPeriods; ++i) {
        const DateTime &end = bounds[std::size_t(i) + 1];
        QStringList ids;
        for (const ItemFacts &item : items) {
            if (item.reads(ItemFacts::createdAtUnreadable) && item.createdAt < end)
                ids.append(item.id);
        }
        points.append(CumulativeCountPoint{.date = bounds[std::size_t(i)], .cumulativeCount = ids.size(), .itemIds = ids});
    }
    return points;
}

// Tallies the entries per user and returns the ten busiest. `types` limits which entries are
// counted, not which users are listed: a user with only other kinds of entries gets a row of
// zeros, if it makes the ten.
QList<UserActivityStats> computeUserActivityStats(const ModificationTypeSet &types, const QList<ChangelogFacts> &entries)
{
    struct Counter {
        QString userId;
        QString userName;
        std::array<qint64, 5> tallies{}; // by ChangelogModificationType
    };
    QList<Counter> counters;
    // Maps a user id to an index in counters, not to a pointer, because appending can move the
    // counters in memory.
    QHash<QString, qsizetype> byUser;
    for (const ChangelogFacts &entry : entries) {
        // Entries without a user id are gathered under one shared key.
        const QString userId = entry.userId.value_or(QStringLiteral("unknown"));
        auto found = byUser.constFind(userId);
        if (found == byUser.cend()) {
            // The size is read before the append, so it is the index the new counter will have.
            // The name comes from the user's first entry; later entries do not change it.
            found = byUser.insert(userId, counters.size());
            counters.append(Counter{.userId = userId, .userName = entry.userName.value_or(QString())});
        }
        if (types.contains(entry.modificationType))
            ++counters[*found].tallies[std::size_t(enumIndex(entry.modificationType))];
    }
    QList<UserActivityStats> stats;
    stats.reserve(counters.size());
    for (const Counter &counter : counters) {
        const auto tally = [&counter](ChangelogModificationType type) { return counter.tallies[std::size_t(enumIndex(type))]; };
        // The total also takes in printing, which has no field of its own: 2 creations and 3
        // printings give a total of 5.
        qint64 total = 0;
        for (const qint64 count : counter.tallies)
            total += count;
        stats.append(UserActivityStats{.userId = counter.userId, .userName = counter.userName,
                                       .creations = tally(ChangelogModificationType::create),
                                       .updates = tally(ChangelogModificationType::update),
                                       .deletions = tally(ChangelogModificationType::delete_),
                                       .verifications = tally(ChangelogModificationType::verification), .totalActivity = total});
    }
    // Sorting must come before the cut to ten. Being stable, it leaves users with equal totals in
    // the order they first appeared in the entries.
    std::stable_sort(stats.begin(), stats.end(),
                     [](const UserActivityStats &a, const UserActivityStats &b) { return a.totalActivity > b.totalActivity; });
    if (stats.size() > 10)
        stats.resize(10);
    return stats;
}

} // namespace tovrik
