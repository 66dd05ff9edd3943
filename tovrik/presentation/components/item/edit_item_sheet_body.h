#pragma once

#include "tovrik/domain/entities/item_with_labels.h"

#include <QWidget>
#include <functional>

namespace tovrik {

// The detail body of one item, shown by the item edit sheet and by the desktop detail panel: the
// item's card (with "Last modified by" while sync is on), the quick actions (location, type, delete, tags), the option rows, the history and
// print buttons and the information rows. The caller supplies every action.
class EditItemSheetBody : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> onLocation{};
        std::function<void()> onType{};
        std::function<void()> onTags{};
        std::function<void()> onDelete{};
        std::function<void()> onExpirationDate{};
        std::function<void()> onCount{};
        std::function<void()> onRename{};
        std::function<void()> onDescription{};
        std::function<void()> onInstances{};
        std::function<void()> onDuplicate{};
        std::function<void()> onHistory{};
        std::function<void()> onPrint{};
    };
    // `entries` off: the blocks show at once (a new body for the same item after a change).
    EditItemSheetBody(const ItemWithLabels &item, Actions actions, bool showDivider = false, bool entries = true,
                      QWidget *parent = nullptr);
};

} // namespace tovrik
