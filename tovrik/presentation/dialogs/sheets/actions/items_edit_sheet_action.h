#pragma once

#include "tovrik/domain/filters/items_filter.h"
#include "tovrik/presentation/dialogs/sheets/actions/sheet_action.h"

#include <QStringList>

namespace tovrik {

// The items editing flow in a sheet of its own: the items selection (several items allowed),
// then the edit page of the one chosen item or the group actions page of several.
class ItemsEditSheetAction : public SheetAction {
public:
    ItemsEditSheetAction(QWidget *context, ItemsFilter initialFilter, QStringList initialIds)
        : SheetAction(context), m_initialFilter(std::move(initialFilter)), m_initialIds(std::move(initialIds))
    {
    }

protected:
    std::optional<QString> openingLine() const override { return QStringLiteral("Opening items edit sheet"); }
    std::optional<QString> closingLine() const override { return std::nullopt; }
    tovrik_ui::PagedSheetPage firstPage(const SheetOpening &opening) const override;

private:
    ItemsFilter m_initialFilter;
    QStringList m_initialIds;
};

} // namespace tovrik
