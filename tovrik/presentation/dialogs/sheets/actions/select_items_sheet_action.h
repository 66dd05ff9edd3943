#pragma once

#include "tovrik/domain/filters/items_filter.h"

#include <QFuture>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace tovrik {

// Opens the items selection on its own. With `onSelected` the sheet is a plain selection: the
// confirmed ids go to `onSelected` (awaited), then the sheet closes. Without it the items editing
// flow opens instead (several items allowed whatever `multiSelect` says).
class SelectItemsSheetAction {
public:
    using OnSelected = std::function<QFuture<void>(const QStringList &ids)>;

    SelectItemsSheetAction(QWidget *context, ItemsFilter initialFilter, QStringList initialIds, bool multiSelect, OnSelected onSelected = {});

    // Completes once the sheet has closed.
    QFuture<void> show() const;

private:
    QPointer<QWidget> m_context;
    ItemsFilter m_initialFilter;
    QStringList m_initialIds;
    bool m_multiSelect;
    OnSelected m_onSelected;
};

} // namespace tovrik
