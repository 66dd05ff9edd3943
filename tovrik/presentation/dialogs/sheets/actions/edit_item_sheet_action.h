#pragma once

#include "tovrik/presentation/dialogs/sheets/actions/sheet_action.h"

namespace tovrik {

// Opens the edit page of one item (by its id, not its code) as a sheet of its own.
class EditItemSheetAction : public SheetAction {
public:
    EditItemSheetAction(QWidget *context, QString itemId) : SheetAction(context), m_itemId(std::move(itemId)) {}

protected:
    std::optional<QString> openingLine() const override { return QStringLiteral("Opening edit item sheet for item ") + m_itemId; }
    std::optional<QString> closingLine() const override { return QStringLiteral("Closed edit item sheet for item ") + m_itemId; }
    tovrik_ui::PagedSheetPage firstPage(const SheetOpening &opening) const override;

private:
    QString m_itemId;
};

} // namespace tovrik
