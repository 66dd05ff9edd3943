#pragma once

#include "tovrik_ui/components/select/c_bottom_sheet_select_item.h"
#include "tovrik_ui/theme/text_span.h"
#include "tovrik_ui/utils/icon_data.h"

#include <QColor>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace tovrik {

// One row of a selection sheet (labels, items, members, organisations), an immutable value.
// `subtitleSpan` is a styled second line for sheets that need one; it takes no part in equality
// or the hash.
struct SelectionSheetItem {
    QString id{};  // handed back when chosen; empty for the row that means "no parent"
    QString title{};
    std::optional<QString> subtitle{};
    std::optional<tovrik_ui::TextSpan> subtitleSpan{};
    tovrik_ui::IconData icon{};
    std::optional<QColor> iconBackgroundColor{};
    std::optional<QColor> activeIconBackgroundColor{};
    // The row this one hangs under (as first built, without its children).
    std::shared_ptr<const SelectionSheetItem> parent{};
    QList<SelectionSheetItem> children{};

    // A copy with `newChildren` in place of its own.
    SelectionSheetItem withChildren(QList<SelectionSheetItem> newChildren) const;

    // The kit's selectable entry of this row and its subtree (not selected: the sheet decides).
    tovrik_ui::CBottomSheetSelectItem toSelectItem() const;

    // "SelectionSheetItem(id: …, title: …, …, children: […])", for logs.
    QString toString() const;

    friend bool operator==(const SelectionSheetItem &a, const SelectionSheetItem &b);
};

size_t qHash(const SelectionSheetItem &item, size_t seed = 0);

} // namespace tovrik
