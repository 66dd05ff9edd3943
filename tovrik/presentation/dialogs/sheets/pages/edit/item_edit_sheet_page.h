#pragma once

#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

#include <QString>

namespace tovrik {

// The page of one item: its details with every field editable, each change in a page pushed onto
// the same sheet and written through the item facade. The page keeps no copy of the item: it
// watches it, and every change starts from the item as the register holds it when the change is
// written (one write at a time per item).
class ItemEditSheetPage : public SheetPageI {
public:
    static constexpr const char *sheetId = "edit_item_sheet";
    static constexpr const char *pageId = "items_edit_sheet_page_id";
    // How long after a successful delete the sheet closes.
    static constexpr int closeAfterDeleteMs = 100;

    // `itemId` is the item's id, not its code.
    ItemEditSheetPage(const tovrik_ui::CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose, QString itemId);

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;

    const QString &itemId() const { return m_itemId; }

private:
    QString m_itemId;
};

} // namespace tovrik
