#pragma once

#include "foundation/date_time.h"
#include "tovrik/presentation/dialogs/sheets/actions/sheet_action.h"

#include <functional>

namespace tovrik {

// Opens the date sheet on its own, titled "Expiration date"; the date confirmed (or none, through
// "Unselect") goes to `onSelected`, then the sheet closes.
class SelectDateSheetAction : public SheetAction {
public:
    SelectDateSheetAction(QWidget *context, std::function<void(std::optional<foundation::DateTime>)> onSelected,
                          std::optional<foundation::DateTime> initialDate = std::nullopt);

protected:
    std::optional<QString> openingLine() const override;
    std::optional<QString> closingLine() const override { return QStringLiteral("Closed date selection sheet"); }
    tovrik_ui::PagedSheetPage firstPage(const SheetOpening &opening) const override;

private:
    std::function<void(std::optional<foundation::DateTime>)> m_onSelected;
    std::optional<foundation::DateTime> m_initialDate;
};

} // namespace tovrik
