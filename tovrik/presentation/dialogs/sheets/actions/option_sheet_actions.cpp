/*
 * Builds the first page for the language, theme, role and member choice sheets. Each firstPage()
 * hands the sheet's colour scheme and close callback to a page object, then builds that page in
 * the sheet's provider container. Role and member choices go back to the caller through a callback
 * stored in the action; language and theme choices have no such callback.
 */
#include "tovrik/presentation/dialogs/sheets/actions/option_sheet_actions.h"

#include "tovrik/presentation/dialogs/sheets/pages/selection/language_selection_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/member_selection_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/role_selection_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/theme_selection_sheet_page.h"

namespace tovrik {

tovrik_ui::PagedSheetPage LanguageSelectionSheetAction::firstPage(const SheetOpening &opening) const
{
    return LanguageSelectionSheetPage(opening.colorScheme, false, opening.close).build(opening.container);
}

tovrik_ui::PagedSheetPage ThemeSelectionSheetAction::firstPage(const SheetOpening &opening) const
{
    // The close callback goes in twice: as the page's own close, and as what a tapped theme runs,
    // so a choice ends the sheet without telling the caller.
    return ThemeSelectionSheetPage(opening.colorScheme, false, opening.close, opening.close).build(opening.container);
}

tovrik_ui::PagedSheetPage SelectRoleSheetAction::firstPage(const SheetOpening &opening) const
{
    return RoleSelectionSheetPage(opening.colorScheme, false, opening.close,
                                  [onSelected = m_onSelected, close = opening.close](MemberRole role) {
                                      // Closing comes first, so onSelected runs once the close has
                                      // been requested. Both functions are copies held by the
                                      // lambda, which therefore does not need the action to be
                                      // alive.
                                      close();
                                      if (onSelected)
                                          onSelected(role);
                                  },
                                  m_currentRole)
        .build(opening.container);
}

tovrik_ui::PagedSheetPage SelectMemberSheetAction::firstPage(const SheetOpening &opening) const
{
    return MemberSelectionSheetPage(opening.colorScheme, false, opening.close, m_members,
                                    [onSelected = m_onSelected, close = opening.close](const MemberUser &member) {
                                        // As with roles, the sheet is closed before the choice is
                                        // handed over; with an empty onSelected a tap just closes
                                        // the sheet.
                                        close();
                                        if (onSelected)
                                            onSelected(member);
                                    },
                                    m_title, m_description)
        .build(opening.container);
}

} // namespace tovrik
