#include "tovrik/presentation/dialogs/sheets/actions/text_edit_sheet_action.h"

#include "tovrik_ui/theme/app_theme.h"

namespace tovrik {

TextEditSheetAction::TextEditSheetAction(QWidget *context, Fields fields) : SheetAction(context), m_fields(std::move(fields)) {}

std::optional<QString> TextEditSheetAction::openingLine() const
{
    return QStringLiteral("Opening text edit sheet: ") + m_fields.title.resolve(tovrik_ui::AppTheme::find(context())->texts());
}

std::optional<QString> TextEditSheetAction::closingLine() const
{
    return QStringLiteral("Closed text edit sheet: ") + m_fields.title.resolve(tovrik_ui::AppTheme::find(context())->texts());
}

tovrik_ui::PagedSheetPage TextEditSheetAction::firstPage(const SheetOpening &opening) const
{
    return TextCreationSheetPage(false, m_fields.confirmButtonText, m_fields.hint, m_fields.label, opening.close,
                                 [onConfirm = m_fields.onConfirm, close = opening.close](const QString &newText, const std::optional<QString> &oldText) {
                                     close();
                                     if (onConfirm)
                                         onConfirm(newText, oldText);
                                 },
                                 opening.colorScheme, m_fields.title,
                                 {.contextItemName = m_fields.contextItemName,
                                  .initialValue = m_fields.initialValue,
                                  .isMultiline = m_fields.isMultiline,
                                  .subtitlePrefix = m_fields.subtitlePrefix})
        .build(opening.container);
}

} // namespace tovrik
