#pragma once

#include "tovrik/domain/entities/entity_enums.h"
#include "tovrik_ui/texts/ui_text.h"

#include "foundation/date_time.h"
#include "foundation/providers/provider.h"

#include <QFuture>
#include <QStringList>

#include <functional>

#include <memory>
#include <optional>

class QWidget;

namespace tovrik {

// The label selection for one item: its kind, the ids selected now (in the item's order), whether several may be
// chosen (tags), the item's name as context and whether it has no label of the kind yet. Only
// the chosen ids come back.
struct LabelSelectionRequest {
    QString sheetName;
    LabelType type = LabelType::tag;
    QStringList selected;
    bool multiple = false;
    QString contextName;
    bool hasNone = true;
};

// A number: the sheet's title, the value now, the smallest allowed, whether the change from the
// current value is shown, and the context line (the prefix before the item's name).
struct CountRequest {
    tovrik_ui::UiText title;
    qint64 current = 0;
    qint64 minimum = 0;
    bool showDelta = false;
    QString contextName;
    tovrik_ui::UiText contextPrefix;
};

// An expiration date: the date now (none: the sheet starts where its host chooses) and the item's
// name as context.
struct DateRequest {
    std::optional<foundation::DateTime> initial;
    QString contextName;
};

// The piece-marking way: the way now and the item's name as context.
struct InstancesRequest {
    ItemInstancesType current = ItemInstancesType::shared;
    QString contextName;
};

// A text: the sheet's title, the field's label and hint, the value now, the confirm button's
// text, one line or several, and the context line (the prefix before the item's name).
struct TextEditRequest {
    tovrik_ui::UiText title;
    tovrik_ui::UiText fieldLabel;
    tovrik_ui::UiText hint;
    QString initialValue;
    tovrik_ui::UiText confirmText;
    bool multiline = false;
    QString contextName;
    tovrik_ui::UiText contextPrefix;
};

// One item to print with its number of copies.
struct ItemPrintEntry {
    QString itemId;
    int copies = 1;
    bool operator==(const ItemPrintEntry &) const = default;
};

// What a confirmed value does: it answers, once its work has settled, whether the sheet or page
// that asked may leave (true) or stays for another try (false). While that answer is pending the
// sheet takes no second confirmation.
template <typename T>
using ItemValueConfirm = std::function<QFuture<bool>(const T &value)>;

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

// A page's confirm callback over `onConfirm`: one confirmation at a time, and none after one has
// answered true, when `leave` (closing the sheet, or going back to the item) runs.
template <typename T>
std::function<void(const T &)> confirmingOnce(ItemValueConfirm<T> onConfirm, std::function<void()> leave)
{
    auto busy = std::make_shared<bool>(false);
    return [busy, onConfirm = std::move(onConfirm), leave = std::move(leave)](const T &value) {
        if (*busy)
            return;
        *busy = true;
        onConfirm(value).then(QtFuture::Launch::Sync, [busy, leave](bool mayLeave) {
            if (!mayLeave) {
                *busy = false;
                return;
            }
            if (leave)
                leave();
        });
    };
}

using ItemSheetOpenersPtr = std::shared_ptr<ItemSheetOpeners>;

// The openers of sheets of their own over the window (SheetItemSheetOpeners), the detail panel's.
ItemSheetOpenersPtr makeItemSheetOpeners();

extern const foundation::Provider<ItemSheetOpenersPtr> itemSheetOpenersProvider;

} // namespace tovrik
