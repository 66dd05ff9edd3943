/*
 * Translates what was tapped on a dashboard chart into an ItemsFilter and opens the item sheet
 * with it. Date buckets become bounds counted in days from the clock's today, stock buckets become
 * count limits, and distribution slices become label ids or a fixed list of item ids. The bounds
 * should follow the way the charts count, so a changed bucket edge has to be changed on both
 * sides. The filter functions only build values; opening the sheet is a separate step.
 */
#include "tovrik/presentation/components/dashboard/drill_down_filters.h"

#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/dialogs/sheets/actions/select_and_edit_items_sheet_action.h"
#include "tovrik_ui/theme/app_theme.h"

namespace tovrik {

using foundation::DateTime;

namespace {

constexpr std::int64_t kDaySeconds = 86'400;

// Negative days go back in time: -7 subtracts 604,800 seconds from today's start. The constant is
// 64 bits wide, so the product is too.
DateTime daysFromToday(const foundation::Clock &clock, int days) { return clock.today().addSeconds(days * kDaySeconds); }

} // namespace

// Bounds lie ahead of today. With today as 10 March, thisWeek runs from 10 March 00:00 to 17 March
// 00:00, and fourteenDays starts at that same 17 March bound, so neighbouring buckets leave no gap
// between them.
ItemsFilter bucketFilter(ExpirationBucket bucket, const foundation::Clock &clock)
{
    ItemsFilter f;
    // The custom preset is set together with the bounds. Without beforeDays the range stays open
    // towards the future.
    const auto custom = [&](int afterDays, std::optional<int> beforeDays) {
        f.expirationPreset = ExpirationFilterPreset::custom;
        f.expiringAfter = daysFromToday(clock, afterDays);
        if (beforeDays)
            f.expiringBefore = daysFromToday(clock, *beforeDays);
    };
    switch (bucket) {
    case ExpirationBucket::expired: f.expirationPreset = ExpirationFilterPreset::expired; break;
    case ExpirationBucket::thisWeek: custom(0, 7); break;
    case ExpirationBucket::fourteenDays: custom(7, 14); break;
    case ExpirationBucket::thisMonth: custom(14, 30); break;
    case ExpirationBucket::threeMonths: custom(30, 90); break;
    case ExpirationBucket::future: custom(90, std::nullopt); break;
    case ExpirationBucket::noExpiration: break;
    }
    return f;
}

// Days are counted backwards here, so the after bound has the larger number. With today as 30
// June, threeMonths runs from 1 April (90 days back) to 31 May (30 days back).
ItemsFilter bucketFilter(VerificationBucket bucket, const foundation::Clock &clock)
{
    ItemsFilter f;
    const auto custom = [&](std::optional<int> afterDaysBack, std::optional<int> beforeDaysBack) {
        f.verificationPreset = VerificationFilterPreset::custom;
        if (afterDaysBack)
            f.lastCheckinAfter = daysFromToday(clock, -*afterDaysBack);
        if (beforeDaysBack)
            f.lastCheckinBefore = daysFromToday(clock, -*beforeDaysBack);
    };
    switch (bucket) {
    case VerificationBucket::never: f.verificationPreset = VerificationFilterPreset::unverified; break;
    // Only a lower bound, so check-ins up to now are included.
    case VerificationBucket::oneMonth: custom(30, std::nullopt); break;
    case VerificationBucket::threeMonths: custom(90, 30); break;
    case VerificationBucket::sixMonths: custom(180, 90); break;
    case VerificationBucket::oneYear: custom(365, 180); break;
    // Despite its name this bucket has no lower bound: it takes every check-in from before 365
    // days ago.
    case VerificationBucket::twoYears: custom(std::nullopt, 365); break;
    }
    return f;
}

ItemsFilter bucketFilter(ItemAgeBucket bucket, const foundation::Clock &clock)
{
    ItemsFilter f;
    // Set once for all cases, since each age bucket is a custom range.
    f.createdPreset = CreatedFilterPreset::custom;
    const auto range = [&](std::optional<int> afterDaysBack, std::optional<int> beforeDaysBack) {
        if (afterDaysBack)
            f.createdAfter = daysFromToday(clock, -*afterDaysBack);
        if (beforeDaysBack)
            f.createdBefore = daysFromToday(clock, -*beforeDaysBack);
    };
    switch (bucket) {
    // Starts at 00:00 yesterday and has no upper bound, so items created today are included. The
    // oneWeek bucket ends at that same moment.
    case ItemAgeBucket::oneDay: range(1, std::nullopt); break;
    case ItemAgeBucket::oneWeek: range(7, 1); break;
    case ItemAgeBucket::oneMonth: range(30, 7); break;
    case ItemAgeBucket::threeMonths: range(90, 30); break;
    case ItemAgeBucket::sixMonths: range(180, 90); break;
    case ItemAgeBucket::oneYear: range(365, 180); break;
    case ItemAgeBucket::twoYears: range(730, 365); break;
    // The only age bucket without a lower bound. It begins where twoYears ends, at 730 days back.
    case ItemAgeBucket::moreThanTwo: range(std::nullopt, 730); break;
    }
    return f;
}

ItemsFilter bucketFilter(PrintingBucket bucket, const foundation::Clock &clock)
{
    ItemsFilter f;
    // Unlike in the other date buckets, the upper bound is required here, because the custom cases
    // all end before today.
    const auto custom = [&](std::optional<int> afterDaysBack, int beforeDaysBack) {
        f.lastPrintedPreset = LastPrintedFilterPreset::custom;
        if (afterDaysBack)
            f.lastPrintedAfter = daysFromToday(clock, -*afterDaysBack);
        f.lastPrintedBefore = daysFromToday(clock, -beforeDaysBack);
    };
    switch (bucket) {
    case PrintingBucket::today: f.lastPrintedPreset = LastPrintedFilterPreset::printedToday; break;
    case PrintingBucket::thisWeek: custom(7, 1); break;
    case PrintingBucket::thisMonth: custom(30, 7); break;
    case PrintingBucket::threeMonths: custom(90, 30); break;
    case PrintingBucket::sixMonths: custom(180, 90); break;
    case PrintingBucket::oneYear: custom(std::nullopt, 180); break;
    case PrintingBucket::never: f.lastPrintedPreset = LastPrintedFilterPreset::neverPrinted; break;
    }
    return f;
}

// The clock is unused, but the parameter gives this overload the same call form as the others.
ItemsFilter bucketFilter(StockLevelBucket bucket, const foundation::Clock &)
{
    ItemsFilter f;
    const auto custom = [&](int min, std::optional<int> max) {
        f.countPreset = CountFilterPreset::custom;
        f.minCount = min;
        f.maxCount = max;
    };
    // Both limits belong to the bucket, as one uses 1 for each. The ranges therefore step by a
    // whole unit: 31 to 50 is followed by 51 with no maximum.
    switch (bucket) {
    case StockLevelBucket::zero: f.countPreset = CountFilterPreset::zero; break;
    case StockLevelBucket::one: custom(1, 1); break;
    case StockLevelBucket::twoToFive: custom(2, 5); break;
    case StockLevelBucket::sixToTen: custom(6, 10); break;
    case StockLevelBucket::elevenToThirty: custom(11, 30); break;
    case StockLevelBucket::thirtyOneToFifty: custom(31, 50); break;
    case StockLevelBucket::fiftyPlus: custom(51, std::nullopt); break;
    }
    return f;
}

namespace {
// These two ids stand for the group of items that lack the label, not for a label that could be
// filtered by.
bool isMissingLabelId(const QString &labelId) { return labelId == QLatin1String("no_location") || labelId == QLatin1String("no_type"); }
} // namespace

ItemsFilter createDistributionFilter(DistributionTab tab, const QString &labelId, const QStringList &itemIds)
{
    ItemsFilter f;
    // Has to come before the switch, which would otherwise filter by a label id that stands for no
    // label. For an ordinary label itemIds is ignored.
    if (isMissingLabelId(labelId)) {
        f.ids = itemIds;
        return f;
    }
    switch (tab) {
    case DistributionTab::locations: f.locationIds = QStringList{labelId}; break;
    case DistributionTab::types: f.typeIds = QStringList{labelId}; break;
    case DistributionTab::tags: f.tagIds = QStringList{labelId}; break;
    }
    return f;
}

std::optional<QList<FilterContextEntry>> distributionFilterContext(DistributionTab tab, const QString &labelId,
                                                                   const QString &shownLabel, const Translations &t)
{
    if (!isMissingLabelId(labelId))
        return std::nullopt;
    QString kind;
    switch (tab) {
    case DistributionTab::locations: kind = t.filterContextLocation(); break;
    case DistributionTab::types: kind = t.filterContextType(); break;
    case DistributionTab::tags: kind = t.filterContextTags(); break;
    }
    return QList<FilterContextEntry>{{kind, shownLabel}};
}

ItemsFilter cumulativeFilter(const DateTime &date, foundation::Period period)
{
    // The bar counts the items created before its period's end: the list runs to its last day.
    const DateTime lastDay = foundation::dateRangeForPeriod(date, period).second.startOfDay();
    ItemsFilter f;
    f.createdPreset = CreatedFilterPreset::custom;
    // For a month bar starting 1 March, lastDay is 31 March 00:00, and adding 86,399 seconds gives
    // 31 March 23:59:59.
    f.createdBefore = lastDay.addSeconds(kDaySeconds - 1);
    return f;
}

void openDrillDown(QWidget *context, const QString &title, const ItemsFilter &filter, std::optional<QList<FilterContextEntry>> filterContext)
{
    SelectAndEditItemsSheetAction(context, title, filter, {}, true, std::move(filterContext)).show();
}

QString textIn(const QWidget *context, const tovrik_ui::UiText &text)
{
    const tovrik_ui::AppTheme *theme = tovrik_ui::AppTheme::find(context);
    // Without a theme the text is still resolved, using default texts in place of the shown
    // language.
    return theme ? text.resolve(theme->texts()) : text.resolve({});
}

} // namespace tovrik
