#pragma once

#include "tovrik/presentation/dialogs/sheets/actions/sheet_action.h"

namespace tovrik {

// Opens the scanned-items sheet over the scanning page; the tally's resolution stays observed
// while it is open, and show() completes once it has closed.
class EditScannedItemsSheetAction : public SheetAction {
public:
    explicit EditScannedItemsSheetAction(QWidget *context) : SheetAction(context) {}

protected:
    std::optional<QString> openingLine() const override { return QStringLiteral("Opening scanned items sheet"); }
    std::optional<QString> closingLine() const override { return QStringLiteral("Closed scanned items sheet"); }
    tovrik_ui::PagedSheetPage firstPage(const SheetOpening &opening) const override;
    tovrik_ui::SheetContentDecorator innerDecorator() const override;
};

} // namespace tovrik
