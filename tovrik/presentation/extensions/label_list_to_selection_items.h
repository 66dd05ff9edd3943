#pragma once

#include "tovrik/domain/entities/label.h"
#include "tovrik/presentation/extensions/selection_sheet_item.h"

#include <QList>

namespace tovrik {

class Translations;

namespace LabelListToSelectionItems {

// The labels as a tree of rows: the roots sorted by title, each with its subtree (each level
// sorted by title, by UTF-16 code units). A label without parent, or whose parent is not in the
// list, is a root. A row's subtitle is its ancestors' names found in the list, root first, joined
// with " / ". Labels caught in a parent cycle belong to no tree and are left out; walks over a
// cycle end. Each label's row is built once.
QList<SelectionSheetItem> toSelectionItems(const QList<Label> &labels);

} // namespace LabelListToSelectionItems

namespace SelectionItemListToBottomSheetItems {

// The rows and all their descendants depth first, each parent right before its subtree; the rows
// keep their children.
QList<SelectionSheetItem> flatten(const QList<SelectionSheetItem> &items);

} // namespace SelectionItemListToBottomSheetItems

} // namespace tovrik
