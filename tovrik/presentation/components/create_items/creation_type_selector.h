#pragma once

#include "tovrik/domain/drafts/creation_enums.h"
#include "tovrik_ui/theme/c_accent_color.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace tovrik_ui {
class CSelectableCard;
}

namespace tovrik {

// What the creation type selector shows: the chosen type (duplicate selects neither card), the
// draft's name and the form's accent.
struct CreationTypeSelectorState {
    ItemCreationType creationType = ItemCreationType::one;
    std::optional<QString> name{};
    tovrik_ui::CAccentColor accentColor = tovrik_ui::CAccentColor::primary;

    // A name of blanks counts as set.
    bool nameIsNotEmpty() const { return name && !name->isEmpty(); }
};

// "Number of pieces?" over two cards of equal height, "Single item" and "Multiple pieces", whose
// descriptions name the item (in bold) once it has a name. A tap on a card hands its type to
// `onSelected`, also when it is selected already.
class CreationTypeSelector : public QWidget {
    Q_OBJECT
public:
    CreationTypeSelector(CreationTypeSelectorState state, std::function<void(ItemCreationType)> onSelected, QWidget *parent = nullptr);

    void setState(const CreationTypeSelectorState &state);
    tovrik_ui::CSelectableCard *oneCard() const { return m_one; }
    tovrik_ui::CSelectableCard *multipleCard() const { return m_multiple; }

private:
    std::shared_ptr<CreationTypeSelectorState> m_state;
    tovrik_ui::CSelectableCard *m_one;
    tovrik_ui::CSelectableCard *m_multiple;
};

} // namespace tovrik
