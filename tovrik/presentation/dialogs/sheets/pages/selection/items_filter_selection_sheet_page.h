#pragma once

#include "tovrik/domain/filters/items_filter.h"
#include "tovrik/presentation/dialogs/sheets/models/filter_context_entry.h"
#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

namespace tovrik {

// Edits an items filter apart from the list it filters: every row writes into the draft
// (itemsFilterDraftProvider), opening its picker on the same sheet, and only "Apply Filter" hands
// the draft to onConfirm; leaving in any other way changes nothing. The page never closes the
// sheet itself: what follows a confirm is the caller's. With a filter context (what produced the
// list being filtered) the header names it under the title.
class ItemsFilterSelectionSheetPage : public SheetPageI {
public:
    static constexpr const char *pageId = "items_filter_selection_sheet_page_id";

    ItemsFilterSelectionSheetPage(const tovrik_ui::CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                                  ItemsFilter initialFilter, std::function<void(const ItemsFilter &)> onConfirm,
                                  std::optional<QList<FilterContextEntry>> filterContext = std::nullopt,
                                  std::function<void()> onBackOverride = {});

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;

private:
    ItemsFilter m_initialFilter;
    std::function<void(const ItemsFilter &)> m_onConfirm;
    std::optional<QList<FilterContextEntry>> m_filterContext;
};

} // namespace tovrik
