#pragma once

#include "tovrik/presentation/pages/items/detail_panel/item_sheet_openers.h"

namespace tovrik_ui {
class CustomColorScheme;
}

namespace tovrik {

// The sheets the item edit sheet's actions open, as pages pushed onto the sheet that holds the
// context: each comes back to the item's page once its value has been written (the date page also
// offers clearing the date). History and printing are pushed the same way; the create-items form
// filled from the item comes back to the item's page when it closes.
class EditSheetItemOpeners final : public ItemSheetOpeners {
public:
    // `onClose` closes the whole sheet (the pages' close buttons).
    EditSheetItemOpeners(const tovrik_ui::CustomColorScheme &colorScheme, std::function<void()> onClose);

    void selectLabels(QWidget *context, const LabelSelectionRequest &request, ItemValueConfirm<QStringList> onConfirm) override;
    void selectDate(QWidget *context, const DateRequest &request, ItemValueConfirm<std::optional<foundation::DateTime>> onConfirm) override;
    void selectCount(QWidget *context, const CountRequest &request, ItemValueConfirm<qint64> onConfirm) override;
    void editText(QWidget *context, const TextEditRequest &request, ItemValueConfirm<QString> onConfirm) override;
    void selectInstancesType(QWidget *context, const InstancesRequest &request, ItemValueConfirm<ItemInstancesType> onConfirm) override;
    void confirmDelete(QWidget *context, const tovrik_ui::UiText &title, const QString &itemName, std::function<void()> onConfirm) override;
    void showItemHistory(QWidget *context, const QString &itemId) override;
    void printItems(QWidget *context, const QList<ItemPrintEntry> &entries) override;
    void duplicateItem(QWidget *context, const QString &itemId) override;

private:
    const tovrik_ui::CustomColorScheme *m_colorScheme;
    std::function<void()> m_onClose;
};

} // namespace tovrik
