/*
 * Opens a text editing page in a sheet and names the request's title in both log lines. On confirm
 * the sheet's close is called first, and the caller's handler then gets the new and the old text.
 */
#include "tovrik/presentation/dialogs/sheets/actions/text_edit_sheet_action.h"

#include "tovrik_ui/theme/app_theme.h"

namespace tovrik {

TextEditSheetAction::TextEditSheetAction(QWidget *context, TextEditRequest request, TextCreationSheetPage::OnConfirm onConfirm)
    : SheetAction(context), m_request(std::move(request)), m_onConfirm(std::move(onConfirm))
{
}

std::optional<QString> TextEditSheetAction::openingLine() const
{
    return QStringLiteral("Opening text edit sheet: ") + m_request.title.resolve(tovrik_ui::AppTheme::find(context())->texts());
}

std::optional<QString> TextEditSheetAction::closingLine() const
{
    // Resolved before the sheet opens, as SheetAction::show() gathers both lines up front, just
    // after checking that the caller's view exists.
    return QStringLiteral("Closed text edit sheet: ") + m_request.title.resolve(tovrik_ui::AppTheme::find(context())->texts());
}

tovrik_ui::PagedSheetPage TextEditSheetAction::firstPage(const SheetOpening &opening) const
{
    return TextCreationSheetPage(
               false, m_request, opening.close,
               [onConfirm = m_onConfirm, close = opening.close](const QString &newText, const std::optional<QString> &oldText) {
                   close();
                   // The handler may be empty; a confirm then just closes the sheet.
                   if (onConfirm)
                       onConfirm(newText, oldText);
               },
               opening.colorScheme)
        .build(opening.container);
}

} // namespace tovrik
