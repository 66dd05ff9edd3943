#pragma once

#include "tovrik/presentation/dialogs/sheets/actions/sheet_action.h"

#include <QList>
#include <QPair>

namespace tovrik {

// Keeps the print settings alive for as long as a page of the sheet is shown, so that the
// settings live for the whole sheet, whichever of its pages watch them.
tovrik_ui::SheetContentDecorator keepingPrintSettings();

// Printing from the sidebar and the bottom navigation: a sheet of its own with the choose-then-print
// flow.
class PrintItemsSheetAction : public SheetAction {
public:
    explicit PrintItemsSheetAction(QWidget *context) : SheetAction(context) {}

    // The same flow pushed onto the sheet holding `sheetView` (with a back button), closed by `close`.
    static void push(QWidget *sheetView, const std::function<void()> &close);

protected:
    std::optional<QString> openingLine() const override { return QStringLiteral("Opening print items sheet"); }
    std::optional<QString> closingLine() const override { return std::nullopt; }
    tovrik_ui::PagedSheetPage firstPage(const SheetOpening &opening) const override;
    tovrik_ui::SheetContentDecorator innerDecorator() const override { return keepingPrintSettings(); }
};

// Printing known items (the desktop detail panel): a sheet of its own with the print page for
// `items` (item id, copies).
class ItemPrintSheetAction : public SheetAction {
public:
    ItemPrintSheetAction(QWidget *context, QList<QPair<QString, int>> items) : SheetAction(context), m_items(std::move(items)) {}

protected:
    std::optional<QString> openingLine() const override
    {
        return QStringLiteral("Opening item print sheet for %1 items").arg(m_items.size());
    }
    std::optional<QString> closingLine() const override { return QStringLiteral("Closed item print sheet"); }
    tovrik_ui::PagedSheetPage firstPage(const SheetOpening &opening) const override;
    tovrik_ui::SheetContentDecorator innerDecorator() const override { return keepingPrintSettings(); }

private:
    QList<QPair<QString, int>> m_items;
};

} // namespace tovrik
