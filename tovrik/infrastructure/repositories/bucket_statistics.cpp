// The bucket statistics of the items: expiration, verification, stock level, age and printing.

#include "tovrik/infrastructure/repositories/statistics_calculations.h"

#include "tovrik/domain/status/expiration_status.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace tovrik {

using foundation::DateTime;

namespace {

// Spans are measured in microseconds, so limits given in days are multiplied by this before they
// are compared.
constexpr std::int64_t kDay = DateTime::kMicrosPerDay;

// Ids per bucket, by the bucket's index.
template <typename Bucket, std::size_t N>
using BucketIds = std::array<QStringList, N>;

// The points of `order` (every bucket once), each with its ids.
template <typename Point, typename Bucket, std::size_t N>
QList<Point> pointsOf(const BucketIds<Bucket, N> &ids, const std::array<Bucket, N> &order)
{
    QList<Point> points;
    points.reserve(qsizetype(N));
    // A bucket without ids still gives a point, with count 0 and an empty list, so the result has
    // N points whatever the items are.
    for (const Bucket bucket : order) {
        // The enum index is the array slot and operator[] does not check it, so N must be larger
        // than the highest index of Bucket.
        const QStringList &bucketIds = ids[std::size_t(enumIndex(bucket))];
        points.append(Point{.bucket = bucket, .count = bucketIds.size(), .itemIds = bucketIds});
    }
    return points;
}

// Casts 0 to N - 1 to Bucket, which gives the declared buckets only while the enum's values run
// from 0 without gaps.
template <typename Bucket, std::size_t N>
constexpr std::array<Bucket, N> declarationOrder()
{
    std::array<Bucket, N> order{};
    for (std::size_t i = 0; i < N; ++i)
        order[i] = Bucket(i);
    return order;
}

// Puts each item's id into the bucket `bucketOf` gives it; an item whose `needed` date did not
// read is left out.
template <typename Point, typename Bucket, std::size_t N, typename F>
QList<Point> bucketed(const QList<ItemFacts> &items, F bucketOf, std::uint8_t needed = 0,
                      const std::array<Bucket, N> &order = declarationOrder<Bucket, N>())
{
    BucketIds<Bucket, N> ids;
    for (const ItemFacts &item : items) {
        // With the default `needed` of 0 the mask is 0 for each item, so nothing is left out; the
        // stock levels use it that way.
        if ((item.unreadable & needed) == 0)
            ids[std::size_t(enumIndex(bucketOf(item)))].append(item.id);
    }
    return pointsOf<Point, Bucket, N>(ids, order);
}

// The bucket of the first limit that `span` stays below (limits in days, ascending), or `beyond`.
template <typename Bucket, std::size_t N>
Bucket firstBelow(std::int64_t span, const std::array<std::pair<int, Bucket>, N> &limits, Bucket beyond)
{
    for (const auto &[days, bucket] : limits) {
        // The test is strict: a span of exactly 7 days is not below the limit 7 and goes on to the
        // next one. A negative span falls under the first limit.
        if (span < days * kDay)
            return bucket;
    }
    return beyond;
}

// Expects `today` to be the start of the day. A date at 00:00 today is then not before it and
// counts as thisWeek, while 23:59 yesterday is expired.
ExpirationBucket expirationBucket(const std::optional<DateTime> &expiration, const DateTime &today)
{
    if (!expiration)
        return ExpirationBucket::noExpiration;
    if (*expiration < today)
        return ExpirationBucket::expired;
    // An expiration 10 days ahead fails the limit 7 and passes 14, giving fourteenDays; one
    // exactly 90 days ahead passes none and becomes future.
    static constexpr std::array<std::pair<int, ExpirationBucket>, 4> kAhead{
        {{7, ExpirationBucket::thisWeek}, {14, ExpirationBucket::fourteenDays}, {30, ExpirationBucket::thisMonth},
         {90, ExpirationBucket::threeMonths}}};
    return firstBelow(today.microsecondsTo(*expiration), kAhead, ExpirationBucket::future);
}

// Measures back from the exact instant `now`, not from the start of the day. A check-in later than
// `now` gives a negative span and so lands in oneMonth; one 365 or more days old lands in
// twoYears.
VerificationBucket verificationBucket(const std::optional<DateTime> &checkin, const DateTime &now)
{
    if (!checkin)
        return VerificationBucket::never;
    static constexpr std::array<std::pair<int, VerificationBucket>, 4> kAgo{
        {{30, VerificationBucket::oneMonth}, {90, VerificationBucket::threeMonths}, {180, VerificationBucket::sixMonths},
         {365, VerificationBucket::oneYear}}};
    return firstBelow(checkin->microsecondsTo(now), kAgo, VerificationBucket::twoYears);
}

// The limits are tested in ascending order, so each test needs only its upper end: 5 gives
// twoToFive, 6 sixToTen, 50 thirtyOneToFifty and 51 fiftyPlus. A negative count is treated as
// zero.
StockLevelBucket stockLevelBucket(qint64 count)
{
    if (count <= 0)
        return StockLevelBucket::zero;
    if (count == 1)
        return StockLevelBucket::one;
    if (count <= 5)
        return StockLevelBucket::twoToFive;
    if (count <= 10)
        return StockLevelBucket::sixToTen;
    if (count <= 30)
        return StockLevelBucket::elevenToThirty;
    if (count <= 50)
        return StockLevelBucket::thirtyOneToFifty;
    return StockLevelBucket::fiftyPlus;
}

PrintingBucket printingBucket(const std::optional<DateTime> &printed, const DateTime &today, const foundation::DateTimeParts &todayDate)
{
    if (!printed)
        return PrintingBucket::never;
    // Any instant after the given `today` counts as today, future ones included. An equal instant
    // goes on with a span of 0 and reaches today through the calendar comparison below.
    if (*printed > today)
        return PrintingBucket::today;
    const std::int64_t ago = printed->microsecondsTo(today);
    // On today's calendar date as the stored value shows it (a UTC value in UTC): only an instant
    // within a day of today's start can be.
    if (ago < kDay) {
        const foundation::DateTimeParts printedDate = printed->parts();
        if (printedDate.year == todayDate.year && printedDate.month == todayDate.month && printedDate.day == todayDate.day)
            return PrintingBucket::today;
    }
    static constexpr std::array<std::pair<int, PrintingBucket>, 4> kAgo{
        {{7, PrintingBucket::thisWeek}, {30, PrintingBucket::thisMonth}, {90, PrintingBucket::threeMonths}, {180, PrintingBucket::sixMonths}}};
    // Printed 10 days ago fails the limit 7 and passes 30, giving thisMonth; 180 days or more
    // gives oneYear.
    return firstBelow(ago, kAgo, PrintingBucket::oneYear);
}

} // namespace

QList<ExpirationTimelinePoint> computeExpirationTimeline(const QList<ItemFacts> &items, const DateTime &now)
{
    // Cut to the start of the day once for all items, so that an item expiring earlier today is
    // not yet counted as expired.
    const DateTime today = now.startOfDay();
    return bucketed<ExpirationTimelinePoint, ExpirationBucket, 7>(
        items, [&today](const ItemFacts &item) { return expirationBucket(item.expirationDate, today); }, ItemFacts::expirationDateUnreadable);
}

QList<VerificationTimelinePoint> computeVerificationTimeline(const QList<ItemFacts> &items, const DateTime &now)
{
    return bucketed<VerificationTimelinePoint, VerificationBucket, 6>(
        items, [&now](const ItemFacts &item) { return verificationBucket(item.lastCheckinDatetime, now); }, ItemFacts::lastCheckinUnreadable);
}

QList<StockLevelDistributionPoint> computeStockLevelDistribution(const QList<ItemFacts> &items)
{
    return bucketed<StockLevelDistributionPoint, StockLevelBucket, 7>(items,
                                                                     [](const ItemFacts &item) { return stockLevelBucket(item.count); });
}

QList<ItemAgeDistributionPoint> computeItemAgeDistribution(const QList<ItemFacts> &items, const DateTime &now)
{
    return bucketed<ItemAgeDistributionPoint, ItemAgeBucket, 8>(
        items, [&now](const ItemFacts &item) { return ItemAgeBucketExtension::fromCreatedAt(item.createdAt, now); },
        ItemFacts::createdAtUnreadable);
}

QList<PrintingTimelinePoint> computePrintingTimeline(const QList<ItemFacts> &items, const DateTime &today)
{
    // Most recently updated first, as the items list of the dashboard delivers them.
    QList<qsizetype> order(items.size());
    // Indexes are sorted instead of the items, so no ItemFacts is moved or copied. The sort is
    // stable: items with the same updatedAt keep their input order, and the ids in each bucket
    // follow the result.
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(),
                     [&items](qsizetype a, qsizetype b) { return items.at(a).updatedAt > items.at(b).updatedAt; });
    const foundation::DateTimeParts todayDate = today.parts();
    BucketIds<PrintingBucket, 7> ids;
    for (const qsizetype index : order) {
        const ItemFacts &item = items.at(index);
        // Without this skip, an item whose print date did not read could be counted as never
        // printed.
        if (!item.reads(ItemFacts::lastPrintedUnreadable))
            continue;
        ids[std::size_t(enumIndex(printingBucket(item.lastPrintedAt, today, todayDate)))].append(item.id);
    }
    // The points come out in this order and not by enum index; each of the seven buckets must
    // stand here once, or its ids would be missing from the result.
    static constexpr std::array<PrintingBucket, 7> kShownOrder{PrintingBucket::never,       PrintingBucket::today,
                                                               PrintingBucket::thisWeek,    PrintingBucket::thisMonth,
                                                               PrintingBucket::threeMonths, PrintingBucket::sixMonths,
                                                               PrintingBucket::oneYear};
    return pointsOf<PrintingTimelinePoint, PrintingBucket, 7>(ids, kShownOrder);
}

} // namespace tovrik
