#pragma once

#include "tovrik/domain/entities/entity_enums.h"
#include "tovrik/domain/entities/item_with_labels.h"
#include "tovrik/domain/errors/repository_error.h"
#include "tovrik_ui/texts/ui_text.h"

#include "foundation/either.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

namespace tovrik {

struct TextEditRequest;

// The item as its stream delivered it last, shared by the details view and its actions: a change
// starts from this copy when its sheet returns, so a change that landed while the sheet was open
// is kept.
struct LatestItem {
    std::optional<ItemWithLabels> value;
};

// What the item's details do, one action per control of the item body: each opens its sheet
// (ItemSheetOpeners) over `context`, and writes the confirmed value at once through the item
// facade, which confirms a success with its sound and vibration.
// A failed write is logged with the action's failure text as message and shown as an error flash
// bar with the error's localised title.
class DetailPanelItemActions {
public:
    DetailPanelItemActions(QWidget *context, std::shared_ptr<const LatestItem> latest);

    void selectLocation() const { selectLabels(LabelType::location); }
    void selectType() const { selectLabels(LabelType::type); }
    void selectTags() const { selectLabels(LabelType::tag); }
    // Asks first; a deleted item clears the selection, so the panel shows its empty state.
    void deleteItem() const;
    void changeExpirationDate() const;
    void changeCount() const;
    // An empty name or description changes nothing.
    void rename() const;
    void changeDescription() const;
    void changeInstancesType() const;
    void duplicate() const;
    void showHistory() const;
    void print() const;

private:
    void selectLabels(LabelType type) const;
    // Opens the text sheet; a non-empty text is written with `change`, an empty one changes nothing.
    void editText(const TextEditRequest &request, const std::function<Item(const Item &, const QString &)> &change,
                  const tovrik_ui::UiText &failureText) const;
    // Writes `change` of the latest item through the facade (nothing when the item has gone).
    void update(const std::function<Item(const Item &)> &change, const tovrik_ui::UiText &failureText) const;

    QPointer<QWidget> m_context;
    std::shared_ptr<const LatestItem> m_latest;
};

} // namespace tovrik
