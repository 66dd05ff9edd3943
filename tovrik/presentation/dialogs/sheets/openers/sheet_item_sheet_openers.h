#pragma once

#include "tovrik/presentation/dialogs/sheets/openers/item_sheet_openers.h"

namespace tovrik {

// The sheets an item's actions open, through the sheet frame: pushed onto the sheet the asking
// view sits in (the item edit sheet), each with a back button and coming back to the page it was
// pushed onto once its value has been written; elsewhere (the detail panel) as sheets of their own
// that close once it has been written. Pushed, the date and count pages name the item (the date
// page also offers clearing it); on their own they name nothing, and the date page starts now when
// the item has none. The labels selection, the text, piece-marking, history and printing pages,
// the delete confirmation and the create-items form filled from the item follow the same rule.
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
