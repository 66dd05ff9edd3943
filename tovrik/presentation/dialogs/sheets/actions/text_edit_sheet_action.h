#pragma once

#include "tovrik/presentation/dialogs/sheets/actions/sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/text_creation_sheet_page.h"

namespace tovrik {

// Opens the text sheet on its own; a confirmed text closes it, then goes to `onConfirm` with the
// text it started with.
class TextEditSheetAction : public SheetAction {
public:
    struct Fields {
        tovrik_ui::UiText title{};
        tovrik_ui::UiText label{};
        tovrik_ui::UiText hint{};
        std::optional<QString> initialValue{};
        tovrik_ui::UiText confirmButtonText{};
        bool isMultiline = false;
        TextCreationSheetPage::OnConfirm onConfirm{};
        std::optional<QString> contextItemName{};
        std::optional<QString> subtitlePrefix{};
    };

    TextEditSheetAction(QWidget *context, Fields fields);

protected:
    std::optional<QString> openingLine() const override;
    std::optional<QString> closingLine() const override;
    tovrik_ui::PagedSheetPage firstPage(const SheetOpening &opening) const override;

private:
    Fields m_fields;
};

} // namespace tovrik
