#pragma once

#include "tovrik/presentation/dialogs/sheets/actions/sheet_action.h"

namespace tovrik {

// Opens the navigation options sheet (the menu of the narrow layout); each entry acts by itself.
class ShowExtraNavigationOptionsSheetAction : public SheetAction {
public:
    explicit ShowExtraNavigationOptionsSheetAction(QWidget *context) : SheetAction(context) {}

protected:
    std::optional<QString> openingLine() const override { return QStringLiteral("Opening extra navigation options sheet"); }
    std::optional<QString> closingLine() const override { return QStringLiteral("Closed extra navigation options sheet"); }
    tovrik_ui::PagedSheetPage firstPage(const SheetOpening &opening) const override;
    bool hidesDragHandle() const override { return false; }
};

} // namespace tovrik
