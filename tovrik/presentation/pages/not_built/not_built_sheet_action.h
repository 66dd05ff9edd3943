#pragma once

#include "tovrik/presentation/dialogs/sheets/actions/sheet_action.h"

namespace tovrik {

// Opens the not-built-yet page as a sheet of its own, on every width: the stand-in of the sheet
// actions of later screens (printing, editing labels, multi-item editing, organisation history).
class NotBuiltSheetAction : public SheetAction {
public:
    // `screenName` names the sheet ("PrintItemsSheet").
    NotBuiltSheetAction(QWidget *context, QString screenName);

protected:
    std::optional<QString> openingLine() const override;
    std::optional<QString> closingLine() const override;
    tovrik_ui::PagedSheetPage firstPage(const SheetOpening &opening) const override;

private:
    QString m_screenName;
};

} // namespace tovrik
