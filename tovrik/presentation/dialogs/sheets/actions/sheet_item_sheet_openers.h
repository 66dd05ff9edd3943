#pragma once

#include "tovrik/presentation/pages/items/detail_panel/item_sheet_openers.h"

namespace tovrik {

// The sheets an item's details open, as sheets of their own over the caller's window: the labels
// selection, the date (starting now when the item has none; clearing is not offered), count, text
// and piece-marking pages, the delete confirmation, printing and
// the create-items form filled from the item, and the item's change history.
class SheetItemSheetOpeners final : public ItemSheetOpeners {
public:
    void selectLabels(QWidget *context, const LabelSelectionRequest &request, ItemValueConfirm<QStringList> onConfirm) override;
    void selectDate(QWidget *context, const DateRequest &request, ItemValueConfirm<std::optional<foundation::DateTime>> onConfirm) override;
    void selectCount(QWidget *context, const CountRequest &request, ItemValueConfirm<qint64> onConfirm) override;
    void editText(QWidget *context, const TextEditRequest &request, ItemValueConfirm<QString> onConfirm) override;
    void selectInstancesType(QWidget *context, const InstancesRequest &request, ItemValueConfirm<ItemInstancesType> onConfirm) override;
    void confirmDelete(QWidget *context, const tovrik_ui::UiText &title, const QString &itemName, std::function<void()> onConfirm) override;
    void showItemHistory(QWidget *context, const QString &itemId) override;
    void printItems(QWidget *context, const QList<ItemPrintEntry> &entries) override;
    void duplicateItem(QWidget *context, const QString &itemId) override;
};

} // namespace tovrik
