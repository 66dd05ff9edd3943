#pragma once

#include "tovrik/domain/entities/label.h"
#include "tovrik/domain/states/feature_enums.h"
#include "tovrik/domain/statistics/activity_timeline_point.h"
#include "tovrik/domain/statistics/bucket_points.h"
#include "tovrik/domain/statistics/changelog_facts.h"
#include "tovrik/domain/statistics/dashboard_stats.h"
#include "tovrik/domain/statistics/item_facts.h"
#include "tovrik/domain/statistics/label_distribution.h"
#include "tovrik/domain/statistics/missing_labels_stats.h"
#include "tovrik/domain/statistics/modification_type_set.h"
#include "tovrik/domain/statistics/user_activity_stats.h"

#include "foundation/date_time.h"
#include "foundation/time_range.h"

#include <QList>

// The dashboard's statistics computed in memory from the narrow reads, one call per delivered
// value. Every bucket statistic lists all its buckets, empty ones with count 0; inside a bucket the
// ids keep the order of the items given (newest created first, as the items read delivers them).
// Spans of days are fixed durations of 24 hours; instants are compared, never wall-clock texts.
//
// Labels are the organisation's labels of every type, by name. An item's location or type counts
// only when its id names an existing label of that type, and a linked label only when it is an
// existing tag; any other id counts as none.

namespace tovrik {

// From today (local 00:00 of now's date): expired before today; thisWeek before +7 days,
// fourteenDays before +14, thisMonth before +30, threeMonths before +90, future after; each bound
// belongs to the later bucket.
QList<ExpirationTimelinePoint> computeExpirationTimeline(const QList<ItemFacts> &items, const foundation::DateTime &now);

// From now: oneMonth later than now − 30 days, threeMonths than − 90, sixMonths than − 180,
// oneYear than − 365, twoYears else; each bound belongs to the older bucket.
QList<VerificationTimelinePoint> computeVerificationTimeline(const QList<ItemFacts> &items, const foundation::DateTime &now);

QList<StockLevelDistributionPoint> computeStockLevelDistribution(const QList<ItemFacts> &items);

QList<ItemAgeDistributionPoint> computeItemAgeDistribution(const QList<ItemFacts> &items, const foundation::DateTime &now);

// From `today` (a local midnight), in the order never, today, thisWeek, thisMonth, threeMonths,
// sixMonths, oneYear; ids most recently updated first. oneYear holds every print at least 180 days
// before today, however old.
QList<PrintingTimelinePoint> computePrintingTimeline(const QList<ItemFacts> &items, const foundation::DateTime &today);

// One point per label of `type` with directly assigned items (in pieces mode a shared item weighs
// its count), then for location and type the point of the items without one; highest count first.
LabelDistribution computeLabelDistribution(LabelType type, CountMode mode, const QList<Label> &labels, const QList<ItemFacts> &items);

MissingLabelsStats computeMissingLabelsStats(const QList<ItemFacts> &items, const QList<Label> &labels);

DashboardStats computeDashboardStats(const QList<ItemFacts> &items, const QList<Label> &labels);

// The seven periods up to the one holding `now`, oldest first: items created in each, and the
// update, delete, verification and printing entries about items in each (create entries are not
// read: creations come from the items).
QList<ActivityTimelinePoint> computeActivityTimeline(foundation::Period period, const foundation::DateTime &now,
                                                     const QList<ItemFacts> &items, const QList<ChangelogFacts> &entries);

// The items created before the end of each of the seven periods up to the one holding `now`.
QList<CumulativeCountPoint> computeCumulativeItemCount(foundation::Period period, const foundation::DateTime &now,
                                                       const QList<ItemFacts> &items);

// One tally per user id of `entries` (newest first), "unknown" for entries without one, named by
// the user's newest entry; only `types` are counted. The ten most active, ties in order of first
// appearance.
QList<UserActivityStats> computeUserActivityStats(const ModificationTypeSet &types, const QList<ChangelogFacts> &entries);

// The seven periods up to the one holding `now`, oldest first: period i is [bounds[i], bounds[i + 1]).
std::array<foundation::DateTime, 8> statisticsPeriodBounds(foundation::Period period, const foundation::DateTime &now);

} // namespace tovrik
