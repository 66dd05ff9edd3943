#pragma once

#include "tovrik/presentation/dialogs/sheets/actions/sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/text_creation_sheet_page.h"

namespace tovrik {

// Opens the text sheet on its own; a confirmed text closes it, then goes to `onConfirm` with the
// text it started with.
class TextEditSheetAction : public SheetAction {
public:
    TextEditSheetAction(QWidget *context, TextEditRequest request, TextCreationSheetPage::OnConfirm onConfirm);

protected:
    std::optional<QString> openingLine() const override;
    std::optional<QString> closingLine() const override;
    tovrik_ui::PagedSheetPage firstPage(const SheetOpening &opening) const override;

private:
    TextEditRequest m_request;
    TextCreationSheetPage::OnConfirm m_onConfirm;
};

} // namespace tovrik
