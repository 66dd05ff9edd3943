#pragma once

#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/domain/entities/item_with_labels.h"
#include "tovrik/domain/filters/items_filter.h"

#include "foundation/providers/async_value.h"
#include "foundation/providers/notifier_provider.h"
#include "foundation/providers/provider.h"

#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <deque>
#include <optional>

namespace tovrik {

// The wait after the last keystroke before a search text is applied.
inline constexpr std::chrono::milliseconds kSearchQueryDelay{300};

// The items screen's filter (list, grid, search field, filter sheet, chips, dashboard switch). It
// follows the filter stored in the local settings, so it survives restarts and a reset of the
// settings replaces it; every assignment is stored. Assign whole filters with setState (or
// update), through this class: the base class's setState does not store.
class ItemsFilterNotifier : public foundation::Notifier<ItemsFilter> {
public:
    static inline const QString kSearchQueryKey = QStringLiteral("search-query");

    ItemsFilter build(foundation::Ref &ref) override;

    // Replaces the filter and stores it; nothing waits for the write, and a failed write leaves
    // the filter as set.
    void setState(ItemsFilter filter);
    template <typename F>
    void update(F change)
    {
        setState(change(state()));
    }

    // Applies the trimmed text as the search 300 ms after the last call (blanks clear it).
    void updateSearchQuery(const QString &text);
    // Drops a pending search text and clears the search at once.
    void clearSearchQuery();

private:
    struct Write {
        quint64 id = 0;
        ItemsFilter filter;
    };

    // Our writes not yet seen coming back from the settings, oldest first. The settings deliver
    // every stored record in order; while a newer write of ours is on its way, the echo of an
    // older one must not replace the filter.
    std::deque<Write> m_writes;
    // The stored filter the state was last built from.
    std::optional<ItemsFilter> m_seenStored;
    quint64 m_nextWriteId = 0;
    QObject m_context;
};

// The filter of the items selection sheet: independent of the items screen's, never stored, kept
// for the whole run.
class ItemsFilterSelectionNotifier : public foundation::Notifier<ItemsFilter> {
public:
    static inline const QString kSearchQueryKey = QStringLiteral("items-filter-selection-search-query");

    ItemsFilter build(foundation::Ref &ref) override;
    void updateSearchQuery(const QString &text);

private:
    QObject m_context;
};

extern const foundation::NotifierProvider<ItemsFilterNotifier> itemsFilterProvider;

extern const foundation::NotifierProvider<ItemsFilterSelectionNotifier> itemsFilterSelectionProvider;

// The number of active filters of each filter; watchers hear only when the number changes.
extern const foundation::Provider<int> activeFilterCountProvider;

extern const foundation::Provider<int> activeFilterSelectionCountProvider;

// The ids of the items screen's list for its filter, in order: a new filter watches a new query,
// and every change of the tables it reads delivers a new reading. The rows come from
// itemRowsReaderProvider by window.
extern const foundation::Provider<foundation::AsyncValue<ItemIdsReading>> filteredItemIdsProvider;

// Whether the items screen shows the dashboard: while its filter has no active criteria and no
// search text.
extern const foundation::Provider<bool> showDashboardProvider;

} // namespace tovrik
