#pragma once

#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

#include <QStringList>

namespace tovrik {

// What can be done to several items at once: give them one location or one type, set their tags,
// print their labels or delete them all. The page lists the items as the register holds them (last
// changed first), so items deleted elsewhere drop out of it. Never built with an empty id list:
// that would mean every item.
class ItemGroupActionsSheetPage : public SheetPageI {
public:
    static constexpr const char *sheetId = "group_actions_sheet";
    static constexpr const char *pageId = "group_actions_sheet";

    // `onFinished` runs after a label change or a delete-all has finished (whatever its outcome).
    ItemGroupActionsSheetPage(const tovrik_ui::CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                              QStringList itemIds, std::function<void()> onFinished, std::function<void()> onBackOverride = {});

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;

private:
    QStringList m_itemIds;
    std::function<void()> m_onFinished;
};

} // namespace tovrik
