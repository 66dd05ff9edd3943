#pragma once

#include "tovrik/domain/entities/entity_enums.h"
#include "tovrik/presentation/dialogs/sheets/models/text_edit_request.h"
#include "tovrik_ui/texts/ui_text.h"

#include "foundation/date_time.h"

#include <QFuture>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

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

} // namespace tovrik
