/*
 * Turns date presets into lower time bounds, changes the organisation history's filters, restarts
 * the paged histories when their filters change, and supplies the display names of the choices.
 * Each filter setter copies the whole state, changes its own part and sets the copy, so the other
 * filters stay. The two windows watch their filter provider, which is how a new choice reaches the
 * paging. The filter providers are kept alive while the windows are not, so a choice can outlast
 * the pages read under it.
 */
#include "tovrik/presentation/providers/organization_history_filter.h"

#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/localised.h"

#include "foundation/clock.h"

namespace tovrik {

// The presets are rolling spans that end now, not calendar weeks or months. On 15 March of a
// common year, thisMonth gives midnight on 13 February, 30 days back, and not 1 March.
std::optional<foundation::DateTime> changelogPresetAfterDate(ChangelogDateFilterPreset preset, const std::optional<foundation::DateTime> &customAfter,
                                                             const foundation::Clock &clock)
{
    constexpr qint64 day = 86400;
    // The conversion to local time has to come before startOfDay, otherwise the day would be cut
    // at the midnight of whatever zone the clock reports in.
    const foundation::DateTime today = clock.now().toLocal().startOfDay();
    switch (preset) {
    case ChangelogDateFilterPreset::none:
        return std::nullopt;
    case ChangelogDateFilterPreset::today:
        return today;
    case ChangelogDateFilterPreset::thisWeek:
        return today.addSeconds(-7 * day);
    case ChangelogDateFilterPreset::thisMonth:
        return today.addSeconds(-30 * day);
    case ChangelogDateFilterPreset::last3Months:
        return today.addSeconds(-90 * day);
    case ChangelogDateFilterPreset::last6Months:
        return today.addSeconds(-180 * day);
    case ChangelogDateFilterPreset::lastYear:
        return today.addSeconds(-365 * day);
    case ChangelogDateFilterPreset::custom:
        break;
    }
    // Reached for custom only among the listed presets; a custom range without an after date gives
    // no lower bound, just like none.
    return customAfter;
}

void OrganizationHistoryFilter::setItemIds(const std::optional<QStringList> &ids)
{
    // Works on a copy, since the new state is announced by setState. No ids lifts the restriction,
    // whereas an empty list is stored as it is and not turned into none.
    auto next = state();
    next.selectedItemIds = ids;
    setState(next);
}

void OrganizationHistoryFilter::setUserIds(const std::optional<QStringList> &ids)
{
    auto next = state();
    next.selectedUserIds = ids;
    setState(next);
}

void OrganizationHistoryFilter::setModificationType(const std::optional<ChangelogModificationType> &type)
{
    auto next = state();
    next.modificationType = type;
    setState(next);
}

void OrganizationHistoryFilter::setDatePreset(ChangelogDateFilterPreset preset)
{
    auto next = state();
    next.datePreset = preset;
    // The bounds of the other presets ignore the custom dates, but the state's comparison includes
    // them, so leftovers would make equal choices differ. It also means that going from custom to
    // today and back to custom starts with both dates empty.
    if (preset != ChangelogDateFilterPreset::custom) {
        next.customAfterDate.reset();
        next.customBeforeDate.reset();
    }
    setState(next);
}

void OrganizationHistoryFilter::setCustomDateRange(const std::optional<foundation::DateTime> &after, const std::optional<foundation::DateTime> &before)
{
    auto next = state();
    // Without this the dates would have no effect, because both effective bounds use them only
    // under the custom preset. Either date may be empty, which leaves that end open; their order
    // is not checked here.
    next.datePreset = ChangelogDateFilterPreset::custom;
    next.customAfterDate = after;
    next.customBeforeDate = before;
    setState(next);
}

// The default state is the same one that build returns: preset none, no dates, no type and no ids.
void OrganizationHistoryFilter::clearFilters() { setState({}); }

const foundation::NotifierProvider<OrganizationHistoryFilter> organizationHistoryFilterProvider("organizationHistoryFilterProvider",
                                                                                               {.keepAlive = true});

HistoryWindowState<OrganizationChangelogQuery> OrganizationHistoryWindow::build(foundation::Ref &ref)
{
    // A filter change starts again from the first page.
    ref.watch(organizationHistoryFilterProvider);
    // The watched value itself is not needed: watching makes build run again, and the fresh state
    // discards how far the list had been read. Without the watch, a new filter would carry on with
    // the old window.
    return {};
}

const foundation::NotifierProvider<OrganizationHistoryWindow> organizationHistoryWindowProvider(
    "organizationHistoryWindowProvider", {.dependencies = {organizationHistoryFilterProvider}});

const foundation::NotifierProvider<ChangelogFilterNotifier> changelogFilterProvider("changelogFilterProvider", {.keepAlive = true});

HistoryWindowState<ItemChangelogQuery> ItemHistoryWindow::build(foundation::Ref &ref)
{
    // Another choice starts again from the first page.
    ref.watch(changelogFilterProvider);
    // Only the choice of filter is watched here; the item is part of the window's query key.
    return {};
}

const foundation::NotifierProvider<ItemHistoryWindow> itemHistoryWindowProvider("itemHistoryWindowProvider",
                                                                                {.dependencies = {changelogFilterProvider}});

// Filters just the entries passed in, so the result can be shorter than the input or empty even if
// later pages hold matches. For `all` the list comes back without testing an entry.
QList<ChangelogWithRelatedData> filterChangelogs(const QList<ChangelogWithRelatedData> &entries, ChangelogFilterType filter)
{
    if (filter == ChangelogFilterType::all)
        return entries;
    QList<ChangelogWithRelatedData> kept;
    for (const auto &entry : entries)
        if (changeDataPassesFilter(entry.changelog.data, filter))
            kept.append(entry);
    return kept;
}

tovrik_ui::UiText changelogModificationTypeName(ChangelogModificationType type)
{
    // There is no default label, so a compiler that checks switches over enums can point out a new
    // enumerator left without a name. The last case leaves the switch so that the function returns
    // on every path.
    switch (type) {
    case ChangelogModificationType::create:
        return localised(&Translations::changelogFilterCreation);
    case ChangelogModificationType::update:
        return localised(&Translations::changelogFilterUpdate);
    case ChangelogModificationType::delete_:
        return localised(&Translations::changelogFilterDeletion);
    case ChangelogModificationType::verification:
        return localised(&Translations::changelogFilterVerification);
    case ChangelogModificationType::printing:
        break;
    }
    return localised(&Translations::changelogPrinting);
}

tovrik_ui::UiText changelogDatePresetName(ChangelogDateFilterPreset preset)
{
    switch (preset) {
    case ChangelogDateFilterPreset::none:
        return localised(&Translations::dateFilterAllTime);
    case ChangelogDateFilterPreset::today:
        return localised(&Translations::dateFilterToday);
    case ChangelogDateFilterPreset::thisWeek:
        return localised(&Translations::dateFilterThisWeek);
    case ChangelogDateFilterPreset::thisMonth:
        return localised(&Translations::dateFilterThisMonth);
    case ChangelogDateFilterPreset::last3Months:
        return localised(&Translations::dateFilterLast3Months);
    case ChangelogDateFilterPreset::last6Months:
        return localised(&Translations::dateFilterLast6Months);
    case ChangelogDateFilterPreset::lastYear:
        return localised(&Translations::dateFilterLastYear);
    case ChangelogDateFilterPreset::custom:
        break;
    }
    // Serves custom; the chosen dates are not part of the name.
    return localised(&Translations::dateFilterCustom);
}

tovrik_ui::UiText changelogFilterTypeName(ChangelogFilterType type)
{
    using T = Translations;
    // Pointers to the translation getters, looked up by the number of the enumerator, so the order
    // here must match the declaration of ChangelogFilterType. Position 0 is the name for all and
    // position 3 the one for location. A new enumerator needs its entry at the same position, or
    // the names after it shift.
    static constexpr QString (T::*names[])() const = {&T::changelogFilterAll,      &T::changelogFilterDeletion, &T::changelogFilterCreation,
                                                      &T::changelogFilterLocation, &T::changelogFilterType,     &T::changelogFilterTags,
                                                      &T::changelogFilterCount,    &T::changelogFilterVerification,
                                                      &T::changelogFilterExpiration, &T::changelogFilterOther};
    // The lookup has no range check: the value must lie between 0 and 9, the positions of the ten
    // entries.
    return localised(names[int(type)]);
}

} // namespace tovrik
