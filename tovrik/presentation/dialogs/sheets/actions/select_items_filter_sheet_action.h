#pragma once

#include "tovrik/domain/filters/items_filter.h"
#include "tovrik/presentation/dialogs/sheets/actions/sheet_action.h"

namespace tovrik {

// Opens the items filter sheet on its own, starting from `initialFilter`. An applied filter goes
// to onConfirm and the sheet closes; closing it otherwise calls nothing.
class SelectItemsFilterSheetAction : public SheetAction {
public:
    SelectItemsFilterSheetAction(QWidget *context, std::function<void(const ItemsFilter &)> onConfirm, ItemsFilter initialFilter)
        : SheetAction(context), m_onConfirm(std::move(onConfirm)), m_initialFilter(std::move(initialFilter))
    {
    }

protected:
    std::optional<QString> openingLine() const override
    {
        return QStringLiteral("Opening items filter sheet with initial filter: ") + m_initialFilter.toString();
    }
    std::optional<QString> closingLine() const override { return QStringLiteral("Closed items filter sheet"); }
    tovrik_ui::PagedSheetPage firstPage(const SheetOpening &opening) const override;

private:
    std::function<void(const ItemsFilter &)> m_onConfirm;
    ItemsFilter m_initialFilter;
};

} // namespace tovrik
