#pragma once

#include "tovrik/presentation/dialogs/sheets/actions/sheet_action.h"

namespace tovrik {

// Opens the organisation selection in a sheet of its own; show() completes once it has closed
// (by its close or cancel button, or by a pick).
class SelectOrganizationSheetAction : public SheetAction {
public:
    explicit SelectOrganizationSheetAction(QWidget *context) : SheetAction(context) {}

protected:
    std::optional<QString> openingLine() const override { return QStringLiteral("Opening organization selection sheet"); }
    std::optional<QString> closingLine() const override { return QStringLiteral("Closed organization selection sheet"); }
    tovrik_ui::PagedSheetPage firstPage(const SheetOpening &opening) const override;
};

} // namespace tovrik
