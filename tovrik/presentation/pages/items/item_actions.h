#pragma once

#include "tovrik/domain/entities/entity_enums.h"
#include "tovrik/domain/entities/item.h"
#include "tovrik/domain/entities/item_with_labels.h"
#include "tovrik/presentation/components/item/edit_item_sheet_body.h"
#include "tovrik/presentation/dialogs/sheets/openers/item_sheet_openers.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace tovrik {

// What differs between the views that show an item's actions (the edit sheet, the desktop
// detail panel): the name under which the label selection is kept, whether a new name or
// description is confirmed with the success sound and vibration, and what follows a deletion.
struct ItemActionsHost {
    QString labelSheetName;
    bool confirmTextChanges = true;
    std::function<void()> afterDelete;
};

// The one set of actions on one item, whichever view shows it: each control of the item body runs
// one. An action opens its sheet through the application's item sheet openers, starting from the
// item as its watch delivered it last; a confirmed value is written through the item facade, queued
// behind the item's other writes and built from the item as read when the write starts, so quick
// successive changes of different fields all hold, and a change stored meanwhile elsewhere is kept.
// The sheet leaves once the value is written and stays after a failure (label and piece-marking
// choices leave whatever the outcome). A new name follows the rules of item names (trimmed, 3 to
// 100 characters); an empty name or description changes nothing. A failed write is logged with the
// action's failure text and shown through the failure presenter in the root view.
class ItemActions {
public:
    ItemActions(QWidget *context, QString itemId, ItemActionsHost host);

    void selectLabels(LabelType type) const;
    void selectLocation() const { selectLabels(LabelType::location); }
    void selectType() const { selectLabels(LabelType::type); }
    void selectTags() const { selectLabels(LabelType::tag); }
    // Asks first; then the host's afterDelete once the item is gone.
    void deleteItem() const;
    // Clearing the date (where the host offers it) plays no sound.
    void changeExpirationDate() const;
    void changeCount() const;
    void rename() const;
    void changeDescription() const;
    void changeInstancesType() const;
    void duplicate() const;
    void showHistory() const;
    void print() const;

    // The item body's controls, each running its action on a copy of this set.
    EditItemSheetBody::Actions bodyActions() const;

private:
    // What a write makes of the item read when it starts: none when it has nothing to write.
    using Change = std::function<std::optional<Item>(const Item &current)>;
    // The item as the watch delivered it last (none before the first delivery or when gone).
    std::optional<ItemWithLabels> shown() const;
    ItemSheetOpenersPtr openers() const;
    // Queues `change` through updateItem; answers whether it was written.
    QFuture<bool> update(Change change, bool playCongrats, bool vibrate, const tovrik_ui::UiText &failureText) const;
    // Opens the text sheet; a confirmed text that is not empty is written as `change` makes it.
    void editText(const TextEditRequest &request, std::function<std::optional<Item>(const Item &, const QString &)> change,
                  const tovrik_ui::UiText &failureText) const;

    QPointer<QWidget> m_context;
    QString m_itemId;
    std::shared_ptr<const ItemActionsHost> m_host;
};

} // namespace tovrik
