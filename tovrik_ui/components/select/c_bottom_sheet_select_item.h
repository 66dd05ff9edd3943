#pragma once

#include "tovrik_ui/texts/ui_text.h"
#include "tovrik_ui/utils/icon_data.h"

#include <QColor>
#include <QList>

#include <optional>
#include <utility>

namespace tovrik_ui {

// One selectable entry of a selection list, with its sub-entries (a tree). `id` is handed back to
// the caller on a tap.
struct CBottomSheetSelectItem {
    UiText title{};
    std::optional<UiText> subtitle{};
    IconData icon{};
    bool selected = false;
    // The icon square's colour, and its colour while selected (none: iconBackgroundColor).
    QColor iconBackgroundColor{};
    std::optional<QColor> activeIconBackgroundColor{};
    QList<CBottomSheetSelectItem> children{};
    QString id{};

    // A copy with `children` instead of its own (an empty list shows the entry without its
    // subtree); everything else is kept.
    CBottomSheetSelectItem copyWith(QList<CBottomSheetSelectItem> newChildren) const
    {
        CBottomSheetSelectItem copy = *this;
        copy.children = std::move(newChildren);
        return copy;
    }
    // "CBottomSheetSelectItem(title: <title>)".
    QString toString(const TextTable &texts = {}) const
    {
        return QStringLiteral("CBottomSheetSelectItem(title: ") + title.resolve(texts) + QLatin1Char(')');
    }
};

// An entry with its depth in the tree.
using FlatSelectItem = std::pair<int, CBottomSheetSelectItem>;

// The tree depth first, each entry right before its subtree, with its depth (from `depth`).
QList<FlatSelectItem> flattenItems(const QList<CBottomSheetSelectItem> &items, int depth = 0);

} // namespace tovrik_ui
