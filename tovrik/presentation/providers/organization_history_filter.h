#pragma once

#include "tovrik/application/use_cases/changelog/item_changelog_query.h"
#include "tovrik/application/use_cases/changelog/organization_changelog_query.h"
#include "tovrik/domain/changelog/changelog_enums.h"
#include "tovrik/domain/changelog/changelog_with_related_data.h"
#include "tovrik/domain/filters/filter_presets.h"
#include "tovrik/domain/value/record.h"
#include "tovrik/presentation/providers/history_window.h"

#include "foundation/date_time.h"
#include "foundation/providers/notifier_provider.h"

#include <QStringList>

#include <optional>

namespace foundation {
class Clock;
}
namespace tovrik_ui {
class UiText;
}

namespace tovrik {

// The lower bound of a preset: a fixed number of seconds before today's local midnight (custom:
// the custom after date). Presets have no upper bound.
std::optional<foundation::DateTime> changelogPresetAfterDate(ChangelogDateFilterPreset preset, const std::optional<foundation::DateTime> &customAfter,
                                                             const foundation::Clock &clock);

// The four filters of the organisation history; none means all.
struct OrganizationHistoryFilterState {
    std::optional<ChangelogModificationType> modificationType{};
    ChangelogDateFilterPreset datePreset = ChangelogDateFilterPreset::none;
    std::optional<foundation::DateTime> customAfterDate{};
    std::optional<foundation::DateTime> customBeforeDate{};
    std::optional<QStringList> selectedItemIds{};
    std::optional<QStringList> selectedUserIds{};

    std::optional<foundation::DateTime> effectiveAfterDate(const foundation::Clock &clock) const
    {
        return changelogPresetAfterDate(datePreset, customAfterDate, clock);
    }
    std::optional<foundation::DateTime> effectiveBeforeDate() const
    {
        return datePreset == ChangelogDateFilterPreset::custom ? customBeforeDate : std::nullopt;
    }

    static constexpr const char *typeName = "OrganizationHistoryFilterState";
    static constexpr std::array<const char *, 6> fieldNames{"modificationType", "datePreset", "customAfterDate", "customBeforeDate",
                                                            "selectedItemIds", "selectedUserIds"};
    auto fields() const { return std::tie(modificationType, datePreset, customAfterDate, customBeforeDate, selectedItemIds, selectedUserIds); }
    friend bool operator==(const OrganizationHistoryFilterState &, const OrganizationHistoryFilterState &) = default;
    TOVRIK_RECORD(OrganizationHistoryFilterState)
};

// The organisation history's filters; they outlive the sheet until cleared.
class OrganizationHistoryFilter : public foundation::Notifier<OrganizationHistoryFilterState> {
public:
    OrganizationHistoryFilterState build(foundation::Ref &) override { return {}; }

    void setItemIds(const std::optional<QStringList> &ids);
    void setUserIds(const std::optional<QStringList> &ids);
    void setModificationType(const std::optional<ChangelogModificationType> &type);
    // Custom keeps the custom dates; every other preset clears them.
    void setDatePreset(ChangelogDateFilterPreset preset);
    void setCustomDateRange(const std::optional<foundation::DateTime> &after, const std::optional<foundation::DateTime> &before);
    void clearFilters();
};

extern const foundation::NotifierProvider<OrganizationHistoryFilter> organizationHistoryFilterProvider;

// The organisation history reads its newest page first and one page more each time its list
// nears its end; a filter change starts again from the first page. Released with the sheet.
class OrganizationHistoryWindow : public HistoryWindow<OrganizationChangelogQuery> {
public:
    HistoryWindowState<OrganizationChangelogQuery> build(foundation::Ref &ref) override;
};

extern const foundation::NotifierProvider<OrganizationHistoryWindow> organizationHistoryWindowProvider;

// The item history's filter choice, shared by every item history sheet for the whole run.
class ChangelogFilterNotifier : public foundation::Notifier<ChangelogFilterType> {
public:
    ChangelogFilterType build(foundation::Ref &) override { return ChangelogFilterType::all; }
    void set(ChangelogFilterType type) { setState(type); }
};

extern const foundation::NotifierProvider<ChangelogFilterNotifier> changelogFilterProvider;

// One item's history reads by page the same way; its key is the item and the kind of change
// chosen, so another item or another choice starts again from the first page. Released with the
// sheet.
class ItemHistoryWindow : public HistoryWindow<ItemChangelogQuery> {
public:
    HistoryWindowState<ItemChangelogQuery> build(foundation::Ref &ref) override;
};

extern const foundation::NotifierProvider<ItemHistoryWindow> itemHistoryWindowProvider;

// The entries that pass `filter`, in their order; decided by the fields an entry holds.
QList<ChangelogWithRelatedData> filterChangelogs(const QList<ChangelogWithRelatedData> &entries, ChangelogFilterType filter);

// Display names.
tovrik_ui::UiText changelogModificationTypeName(ChangelogModificationType type);
tovrik_ui::UiText changelogDatePresetName(ChangelogDateFilterPreset preset);
tovrik_ui::UiText changelogFilterTypeName(ChangelogFilterType type);

} // namespace tovrik
