/*
 * Supplies the opening and closing log lines and the first page of a sheet, all three made from
 * the one screen name given at construction.
 */
#include "tovrik/presentation/pages/not_built/not_built_sheet_action.h"

#include "tovrik/presentation/pages/not_built/not_built_sheet_page.h"

namespace tovrik {

NotBuiltSheetAction::NotBuiltSheetAction(QWidget *context, QString screenName) : SheetAction(context), m_screenName(std::move(screenName)) {}

std::optional<QString> NotBuiltSheetAction::openingLine() const
{
    return QStringLiteral("Opening not built sheet: ") + m_screenName;
}

std::optional<QString> NotBuiltSheetAction::closingLine() const
{
    return QStringLiteral("Closed not built sheet: ") + m_screenName;
}

tovrik_ui::PagedSheetPage NotBuiltSheetAction::firstPage(const SheetOpening &opening) const
{
    // The page starts its own sheet and has nothing to go back to, so it gets no back button.
    return NotBuiltSheetPage(opening.colorScheme, false, opening.close, m_screenName).build(opening.container);
}

} // namespace tovrik
