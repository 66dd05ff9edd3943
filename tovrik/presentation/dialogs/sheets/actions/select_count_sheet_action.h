/*
 * Declares the action that asks for a count in a sheet of its own. Its values are fixed at
 * construction and read when firstPage() builds the page, so each opening of the same action
 * starts from the same count.
 */
#pragma once

#include "tovrik/presentation/dialogs/sheets/actions/sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/number_selection_sheet_page.h"

namespace tovrik {

// Opens the number sheet on its own; a confirmed count closes it, then goes to `onSelected`.
class SelectCountSheetAction : public SheetAction {
public:
    SelectCountSheetAction(QWidget *context, std::function<void(int count)> onSelected, int initialCount, int minCount, bool showDelta,
                           NumberSelectionSheetPage::HintText hintText, tovrik_ui::UiText title);

protected:
    std::optional<QString> openingLine() const override { return QStringLiteral("Openning number selection sheet"); }
    std::optional<QString> closingLine() const override { return QStringLiteral("Closed number selection sheet"); }
    tovrik_ui::PagedSheetPage firstPage(const SheetOpening &opening) const override;

private:
    // May be empty; the page's callback checks it before calling.
    std::function<void(int)> m_onSelected;
    // The starting value only: a confirmed count is not written back here.
    int m_initialCount;
    int m_minCount;
    bool m_showDelta;
    NumberSelectionSheetPage::HintText m_hintText;
    tovrik_ui::UiText m_title;
};

} // namespace tovrik
