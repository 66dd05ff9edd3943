#pragma once

#include "tovrik/domain/entities/entity_enums.h"
#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

#include <QString>

#include <functional>
#include <optional>

namespace tovrik {

// The page that picks how the pieces of an item are marked: one code per piece, or one code all
// pieces share. The pick lives in the creation state's instances type (set to `initialType`
// right after the page is built, whichever sheet opened it) and a tap only changes it; "Choose"
// hands the picked way to `onSelected`.
class SelectItemInstancesTypeStylePage : public SheetPageI {
public:
    SelectItemInstancesTypeStylePage(const tovrik_ui::CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                                     ItemInstancesType initialType, std::optional<QString> contextItemName,
                                     std::optional<QString> subtitlePrefix, std::function<void(ItemInstancesType)> onSelected,
                                     std::function<void()> onBackOverride = {});

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;

    // The ways offered, in order.
    static QList<ItemInstancesType> options() { return {ItemInstancesType::independent, ItemInstancesType::shared}; }

private:
    ItemInstancesType m_initialType;
    std::optional<QString> m_contextItemName;
    std::optional<QString> m_subtitlePrefix;
    std::function<void(ItemInstancesType)> m_onSelected;
};

} // namespace tovrik
