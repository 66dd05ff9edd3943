#pragma once

#include "tovrik/presentation/dialogs/sheets/models/item_value_requests.h"

#include "foundation/providers/provider.h"

#include <functional>
#include <memory>

class QWidget;

namespace tovrik {

// The sheets an item's actions open, one method each, whichever host shows the item: the edit
// sheet pushes them as pages onto itself and comes back to its page, the detail panel opens them
// as sheets of their own over the window. Each hands every confirmed value to `onConfirm` and
// leaves once its answer is true; closing without confirming calls nothing.
class ItemSheetOpeners {
public:
    virtual ~ItemSheetOpeners() = default;

    virtual void selectLabels(QWidget *context, const LabelSelectionRequest &request, ItemValueConfirm<QStringList> onConfirm) = 0;
    // Confirms a date, or none where the host offers clearing it.
    virtual void selectDate(QWidget *context, const DateRequest &request, ItemValueConfirm<std::optional<foundation::DateTime>> onConfirm) = 0;
    virtual void selectCount(QWidget *context, const CountRequest &request, ItemValueConfirm<qint64> onConfirm) = 0;
    // Confirms the text typed (never a blank one).
    virtual void editText(QWidget *context, const TextEditRequest &request, ItemValueConfirm<QString> onConfirm) = 0;
    virtual void selectInstancesType(QWidget *context, const InstancesRequest &request, ItemValueConfirm<ItemInstancesType> onConfirm) = 0;
    // Asks before deleting the item called `itemName`; `onConfirm` runs once confirmed (the dialog has closed).
    virtual void confirmDelete(QWidget *context, const tovrik_ui::UiText &title, const QString &itemName, std::function<void()> onConfirm) = 0;
    virtual void showItemHistory(QWidget *context, const QString &itemId) = 0;
    virtual void printItems(QWidget *context, const QList<ItemPrintEntry> &entries) = 0;
    // Opens the create-items form starting from a copy of the item.
    virtual void duplicateItem(QWidget *context, const QString &itemId) = 0;
};

using ItemSheetOpenersPtr = std::shared_ptr<ItemSheetOpeners>;

// The application's openers (SheetItemSheetOpeners), over the sheet frame; tests give their own.
ItemSheetOpenersPtr makeItemSheetOpeners();

extern const foundation::Provider<ItemSheetOpenersPtr> itemSheetOpenersProvider;

} // namespace tovrik
