#pragma once

#include "tovrik/presentation/dialogs/sheets/actions/sheet_action.h"

namespace tovrik {

// Opens the details of the running verification round over the verify page; the round's items
// stay observed while it is open, and show() completes once it has closed.
class VerificationDetailsSheetAction : public SheetAction {
public:
    explicit VerificationDetailsSheetAction(QWidget *context) : SheetAction(context) {}

protected:
    std::optional<QString> openingLine() const override { return std::nullopt; }
    std::optional<QString> closingLine() const override { return std::nullopt; }
    tovrik_ui::PagedSheetPage firstPage(const SheetOpening &opening) const override;
    tovrik_ui::SheetContentDecorator innerDecorator() const override;
};

} // namespace tovrik
