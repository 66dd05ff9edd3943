#pragma once

#include "tovrik/domain/changelog/changelog_enums.h"
#include "tovrik/presentation/dialogs/sheets/actions/sheet_action.h"

#include "foundation/date_time.h"

namespace tovrik {

// The optional filters the organisation history opens with.
struct OrganizationHistoryOpening {
    std::optional<ChangelogModificationType> modificationType{};
    std::optional<foundation::DateTime> afterDate{};
    std::optional<foundation::DateTime> beforeDate{};
    std::optional<QString> userId{};
    std::optional<QString> itemId{};
    // Whose history: none for the current organisation.
    std::optional<QString> organizationId{};
};

// Opens the organisation history in a sheet of its own. show() clears the filters, applies the
// given ones (either date makes a custom period), and completes once the sheet has closed.
class OrganizationHistorySheetAction : public SheetAction {
public:
    explicit OrganizationHistorySheetAction(QWidget *context, OrganizationHistoryOpening opening = {});

    QFuture<void> show() const;

protected:
    std::optional<QString> openingLine() const override { return QStringLiteral("Opening organization history sheet"); }
    std::optional<QString> closingLine() const override { return QStringLiteral("Closed organization history sheet"); }
    tovrik_ui::PagedSheetPage firstPage(const SheetOpening &opening) const override;

private:
    OrganizationHistoryOpening m_opening;
};

// Opens the history of one item in a sheet of its own; show() completes once it has closed.
class ItemHistorySheetAction : public SheetAction {
public:
    ItemHistorySheetAction(QWidget *context, QString itemId) : SheetAction(context), m_itemId(std::move(itemId)) {}

protected:
    std::optional<QString> openingLine() const override { return QStringLiteral("Opening item history sheet for item: ") + m_itemId; }
    std::optional<QString> closingLine() const override { return QStringLiteral("Closed item history sheet"); }
    tovrik_ui::PagedSheetPage firstPage(const SheetOpening &opening) const override;

private:
    QString m_itemId;
};

} // namespace tovrik
