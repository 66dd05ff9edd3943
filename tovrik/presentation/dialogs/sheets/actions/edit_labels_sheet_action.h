#pragma once

#include "tovrik/presentation/dialogs/sheets/actions/sheet_action.h"

namespace tovrik {

// Opens the label editing flow in a sheet of its own; show() completes once the sheet has closed.
class EditLabelsSheetAction : public SheetAction {
public:
    explicit EditLabelsSheetAction(QWidget *context) : SheetAction(context) {}

protected:
    std::optional<QString> openingLine() const override { return QStringLiteral("Opening edit labels sheet"); }
    std::optional<QString> closingLine() const override { return std::nullopt; }
    tovrik_ui::PagedSheetPage firstPage(const SheetOpening &opening) const override;
};

} // namespace tovrik
