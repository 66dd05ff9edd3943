#pragma once

#include "tovrik/presentation/dialogs/sheets/actions/sheet_action.h"

namespace tovrik {

// Several items edited together: the items selection over every item, then always the group
// actions page (also for one chosen item), which returns to the selection when it has finished.
class MultiItemEditSheetAction : public SheetAction {
public:
    explicit MultiItemEditSheetAction(QWidget *context) : SheetAction(context) {}

    // The same selection pushed onto the sheet that holds `sheetView` (the navigation options
    // sheet), with a back button and `close` as its close.
    static void push(QWidget *sheetView, const std::function<void()> &close);

protected:
    std::optional<QString> openingLine() const override { return QStringLiteral("Opening multi-item edit sheet"); }
    std::optional<QString> closingLine() const override { return QStringLiteral("Closed multi-item edit sheet"); }
    tovrik_ui::PagedSheetPage firstPage(const SheetOpening &opening) const override;
    bool hidesDragHandle() const override { return false; }
};

} // namespace tovrik
