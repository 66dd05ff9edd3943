#pragma once

#include "tovrik/domain/filters/items_filter.h"
#include "tovrik/domain/statistics/statistics_enums.h"
#include "tovrik/domain/status/status_enums.h"
#include "tovrik/presentation/dialogs/sheets/models/filter_context_entry.h"

#include "foundation/time_range.h"

#include <QList>
#include <optional>

namespace tovrik_ui {
class UiText;
}

class QWidget;

namespace tovrik {

class Translations;

// The item filters behind the dashboard's buckets, bars and slices. Each starts from the default
// ItemsFilter and sets only its bucket's bounds; "today" is local 00:00 of the clock's date, read
// at every call, and day spans are fixed 24 hours.
ItemsFilter bucketFilter(ExpirationBucket bucket, const foundation::Clock &clock);
ItemsFilter bucketFilter(VerificationBucket bucket, const foundation::Clock &clock);
ItemsFilter bucketFilter(ItemAgeBucket bucket, const foundation::Clock &clock);
// The oneYear bar counts every print of 180 days or more, so its list has no lower bound.
ItemsFilter bucketFilter(PrintingBucket bucket, const foundation::Clock &clock);
ItemsFilter bucketFilter(StockLevelBucket bucket, const foundation::Clock &clock);

// The distribution tabs.
enum class DistributionTab { locations = 0, types = 1, tags = 2 };

// A label of a distribution: its items (with those of its sub-labels); the items without a
// location or type by their ids.
ItemsFilter createDistributionFilter(DistributionTab tab, const QString &labelId, const QStringList &itemIds);
// The subtitle entry of the items without a location or type ("Location: No location"); none for
// any other label.
std::optional<QList<FilterContextEntry>> distributionFilterContext(DistributionTab tab, const QString &labelId,
                                                                   const QString &shownLabel, const Translations &t);

// The items counted in a growth bar starting at `date`: created up to 23:59:59 of the period's
// last day (a day bar: of that day).
ItemsFilter cumulativeFilter(const foundation::DateTime &date, foundation::Period period);

// Opens the item selection sheet over `filter` (one item chosen: its edit page; several: the
// group actions).
void openDrillDown(QWidget *context, const QString &title, const ItemsFilter &filter,
                   std::optional<QList<FilterContextEntry>> filterContext = std::nullopt);

// A text in the language `context` shows now (for sheet titles and contexts).
QString textIn(const QWidget *context, const tovrik_ui::UiText &text);

} // namespace tovrik
