#pragma once

#include "tovrik/presentation/pages/items/detail_panel/item_sheet_openers.h"

namespace tovrik {

// The sheets an item's details open, as sheets of their own over the caller's window: the labels
// selection, the date, count, text and piece-marking pages, the delete confirmation, printing and
// the create-items form filled from the item, and the item's change history.
class SheetItemSheetOpeners final : public ItemSheetOpeners {
public:
    QFuture<std::optional<QStringList>> selectLabels(QWidget *context, const LabelSelectionRequest &request) override;
    QFuture<std::optional<foundation::DateTime>> selectDate(QWidget *context, const foundation::DateTime &initial) override;
    QFuture<std::optional<qint64>> selectCount(QWidget *context, const CountRequest &request) override;
    QFuture<std::optional<QString>> editText(QWidget *context, const TextEditRequest &request) override;
    QFuture<std::optional<ItemInstancesType>> selectInstancesType(QWidget *context, ItemInstancesType current) override;
    QFuture<bool> confirmDelete(QWidget *context, const tovrik_ui::UiText &title, const QString &itemName) override;
    void showItemHistory(QWidget *context, const QString &itemId) override;
    void printItems(QWidget *context, const QList<ItemPrintEntry> &entries) override;
    void duplicateItem(QWidget *context, const QString &itemId) override;
};

} // namespace tovrik
