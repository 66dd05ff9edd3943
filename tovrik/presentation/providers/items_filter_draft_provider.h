#pragma once

#include "tovrik/domain/filters/items_filter.h"

#include "foundation/providers/notifier_provider.h"

namespace tovrik {

// The filter that the items filter sheet edits, apart from the list it filters: every opening
// overwrites it, only the sheet's apply button hands it on. It is never stored and outlives a
// closed sheet. Each operation replaces the named fields and keeps the others.
class ItemsFilterDraftNotifier : public foundation::Notifier<ItemsFilter> {
public:
    using DateTime = foundation::DateTime;

    ItemsFilter build(foundation::Ref &) override { return ItemsFilter{}; }

    void reset() { setState(ItemsFilter{}); }
    void updateSortBy(ItemSortField sortBy);
    void updateSortDirection(bool descending);
    void updateLocationIds(const std::optional<QStringList> &ids);
    void updateTypeIds(const std::optional<QStringList> &ids);
    void updateTagIds(const std::optional<QStringList> &ids);
    void updateUserIds(const std::optional<QStringList> &ids);
    void updateCountRange(std::optional<int> minCount, std::optional<int> maxCount, std::optional<CountFilterPreset> preset);
    void updateDateRange(const std::optional<DateTime> &after, const std::optional<DateTime> &before,
                         std::optional<ExpirationFilterPreset> preset);
    void updateLastCheckinDateRange(const std::optional<DateTime> &after, const std::optional<DateTime> &before,
                                    std::optional<VerificationFilterPreset> preset);
    void updateLastModifiedDateRange(const std::optional<DateTime> &after, const std::optional<DateTime> &before,
                                     std::optional<LastModifiedFilterPreset> preset);
    void updateCreatedDateRange(const std::optional<DateTime> &after, const std::optional<DateTime> &before,
                                std::optional<CreatedFilterPreset> preset);
    void updateLastPrintedDateRange(const std::optional<DateTime> &after, const std::optional<DateTime> &before,
                                    std::optional<LastPrintedFilterPreset> preset);
};

extern const foundation::NotifierProvider<ItemsFilterDraftNotifier> itemsFilterDraftProvider;

} // namespace tovrik
