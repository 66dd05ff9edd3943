#pragma once

#include "tovrik/domain/filters/items_filter.h"
#include "tovrik/presentation/dialogs/sheets/models/item_selection_config.h"
#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

namespace tovrik {

// The base of the two pages of an items selection: a sheet page that also holds the selection's
// setup.
class ItemSelectionI : public SheetPageI {
public:
    ItemSelectionI(ItemSelectionConfig config, bool canBack, std::function<void()> onClose, std::function<void()> onBackOverride = {})
        : SheetPageI(*config.colorScheme, canBack, std::move(onClose), std::move(onBackOverride)), m_config(std::move(config))
    {
    }

    const ItemSelectionConfig &config() const { return m_config; }

private:
    ItemSelectionConfig m_config;
};

// The searchable, filterable list of the register's items to choose from. Every opening replaces
// the selection of the sheet id with `initialIds` and the selection filter with `initialFilter`,
// whatever an earlier selection left there. Rows toggle; "Add all below to selection" makes the
// listed items the selection; the action bar hands the chosen ids to the config's confirm.
class ItemsSelectionSheetPage : public ItemSelectionI {
public:
    static constexpr const char *pageId = "items_selection_sheet_page";
    static constexpr const char *filterPageId = "items_filter_selection_sheet_page_id";
    // Free space below the last row, clear of the action bar.
    static constexpr int bottomSpace = 128;

    ItemsSelectionSheetPage(ItemSelectionConfig config, bool canBack, std::function<void()> onClose, ItemsFilter initialFilter,
                            QStringList initialIds, std::function<void(const ItemsFilter &)> onFilterApplied = {});

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;

private:
    ItemsFilter m_initialFilter;
    QStringList m_initialIds;
    std::function<void(const ItemsFilter &)> m_onFilterApplied;
};

// The chosen items only (every item of the register that is chosen, newest created first); a tap
// on a row unchooses it, "Unselect all" unchooses every one.
class ItemsSelectionSelectedSheetPage : public ItemSelectionI {
public:
    static constexpr const char *pageId = "items_selection_selected_sheet_page";
    static constexpr int bottomSpace = 64;

    using ItemSelectionI::ItemSelectionI;

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;
};

} // namespace tovrik
