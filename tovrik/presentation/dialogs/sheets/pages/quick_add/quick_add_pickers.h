#pragma once

#include "tovrik/domain/entities/entity_enums.h"
#include "tovrik/presentation/dialogs/sheets/pages/edit/item_value_pages.h"

#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace tovrik {

// The pickers of quick add. Each pushes its page onto the sheet that holds `view` (with a back
// button, and `onClose` closing the whole sheet); once the page confirms, `store` gets the value
// and the sheet goes back to the page it was pushed from (the placement's leave).
namespace quick_add_pickers {

using MakePage = std::function<ItemValuePages::PagePtr(const ItemValuePages &, const ItemValuePages::Placement &)>;

void push(QWidget *view, const std::function<void()> &onClose, const MakePage &make);

// Labels of `type` kept under `sheetId`, starting from `current`; always in the wording of adding
// labels to a new item called by the draft's name.
void selectLabels(QWidget *view, const std::function<void()> &onClose, const QString &sheetId, LabelType type,
                  const QStringList &current, std::function<void(const QStringList &)> store);
// The same for a kind of which an item has one label: `store` gets the first confirmed id, or none
// when the confirmed set is empty.
void selectOneLabel(QWidget *view, const std::function<void()> &onClose, const QString &sheetId, LabelType type,
                    const std::optional<QString> &current, std::function<void(const std::optional<QString> &)> store);

} // namespace quick_add_pickers

} // namespace tovrik
