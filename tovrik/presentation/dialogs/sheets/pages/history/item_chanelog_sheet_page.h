#pragma once

#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

namespace tovrik {

// Every change entry of one item, newest first, under a row of choices that narrows the list to
// one kind of change (a choice shared by every item history for the whole run). The list is
// virtualised and read by page, as the organisation history's: its newest page first, the next
// as its last cards come near the view.
class ItemChanelogSheetPage : public SheetPageI {
public:
    static constexpr const char *pageId = "item_changelog_sheet_page";

    ItemChanelogSheetPage(const tovrik_ui::CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose, QString itemId,
                          std::function<void()> onBackOverride = {});

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;

private:
    QString m_itemId;
};

} // namespace tovrik
