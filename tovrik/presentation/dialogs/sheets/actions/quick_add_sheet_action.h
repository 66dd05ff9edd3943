#pragma once

#include "tovrik/domain/entities/item.h"
#include "tovrik/presentation/dialogs/sheets/actions/sheet_action.h"

#include <functional>

namespace tovrik {

// Opens quick add: the creation state is reset first (whatever the full form held is dropped),
// then the sheet shows the quick add page, keeping the creation state alive while it is open.
// Each created item goes to `onItemCreated` (after the line "Created item via quick add: " and
// its name). show() completes once the sheet has closed.
class QuickAddSheetAction : public SheetAction {
public:
    QuickAddSheetAction(QWidget *context, std::function<void(const Item &)> onItemCreated = {});

    QFuture<void> show() const;

protected:
    std::optional<QString> openingLine() const override { return QStringLiteral("Opening quick add sheet"); }
    std::optional<QString> closingLine() const override { return std::nullopt; }
    tovrik_ui::PagedSheetPage firstPage(const SheetOpening &opening) const override;
    tovrik_ui::SheetContentDecorator innerDecorator() const override;

private:
    std::function<void(const Item &)> m_onItemCreated;
};

} // namespace tovrik
