#pragma once

#include "tovrik/domain/entities/entity_enums.h"
#include "tovrik/presentation/dialogs/sheets/actions/sheet_action.h"

#include <functional>

namespace tovrik {

// Opens the piece-marking sheet on `initialType`; "Choose" logs the way, hands it to `onSelected`
// and closes the sheet.
class SelectInstancesTypeSheetAction : public SheetAction {
public:
    SelectInstancesTypeSheetAction(QWidget *context, ItemInstancesType initialType, std::function<void(ItemInstancesType)> onSelected)
        : SheetAction(context), m_initialType(initialType), m_onSelected(std::move(onSelected))
    {
    }

protected:
    std::optional<QString> openingLine() const override { return QStringLiteral("Opening instances type selection sheet"); }
    std::optional<QString> closingLine() const override { return QStringLiteral("Closed instances type selection sheet"); }
    tovrik_ui::PagedSheetPage firstPage(const SheetOpening &opening) const override;

private:
    ItemInstancesType m_initialType;
    std::function<void(ItemInstancesType)> m_onSelected;
};

} // namespace tovrik
