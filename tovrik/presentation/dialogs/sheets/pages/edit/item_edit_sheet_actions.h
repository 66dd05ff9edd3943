#pragma once

#include "tovrik/domain/entities/entity_enums.h"
#include "tovrik/domain/entities/item.h"
#include "tovrik/domain/entities/item_with_labels.h"
#include "tovrik/domain/errors/repository_error.h"
#include "tovrik/presentation/dialogs/sheets/pages/edit/item_value_pages.h"
#include "tovrik_ui/texts/ui_text.h"

#include "foundation/either.h"
#include "foundation/task.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace tovrik_ui {
class CustomColorScheme;
}

namespace tovrik {

// What the rows of the item edit page do. Each row pushes its page onto the sheet that holds
// `view`; the confirmed value is written through the item facade, queued behind the other writes
// of the item and built from the item as read when the write starts, so that quick successive
// changes of different fields all hold. A failed write is logged and shown as an error flash bar
// with the error's title.
class ItemEditSheetActions {
public:
    ItemEditSheetActions(QWidget *view, QString itemId, std::function<void()> onClose, const tovrik_ui::CustomColorScheme &colorScheme);

    void selectLabels(LabelType type) const;
    void deleteItem() const;
    void changeExpirationDate() const;
    void changeCount() const;
    void rename() const;
    void changeDescription() const;
    void changeInstances() const;
    void duplicate() const;
    void showHistory() const;
    void print() const;

private:
    // What a write does once the item has been read: none when it has nothing to write.
    using Change = std::function<std::optional<Item>(const Item &current)>;
    // The item as the page's watch delivered it last (none before the first delivery or when gone).
    std::optional<ItemWithLabels> shown() const;
    // Queues `change` of the item through updateItem; `then` runs on the main thread with whether
    // it was written (not when the view has gone).
    void update(Change change, bool playCongrats, bool vibrate, const tovrik_ui::UiText &failureText,
                std::function<void(bool written)> then) const;
    // Back to this page: removes every page above it.
    void backToPage() const;
    // What goes after a write whose page closes only on success.
    std::function<void(bool written)> backOnSuccess() const;
    // Pushes the value page `make` makes onto the sheet that holds the view.
    using MakePage = std::function<std::unique_ptr<SheetPageI>(const ItemValuePages &, const ItemValuePages::Placement &)>;
    void push(const MakePage &make) const;
    // Pushes the text page of `request`; a confirmed text that is not empty is written as
    // `change` makes it (none: nothing to write, the page stays).
    void editText(const TextEditRequest &request, std::function<std::optional<Item>(const Item &, const QString &)> change,
                  const tovrik_ui::UiText &failureText) const;

    QPointer<QWidget> m_view;
    QString m_itemId;
    std::function<void()> m_onClose;
    const tovrik_ui::CustomColorScheme *m_colorScheme;
};

} // namespace tovrik
