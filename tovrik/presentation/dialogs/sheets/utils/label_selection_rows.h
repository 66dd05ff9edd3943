#pragma once

#include "tovrik/domain/entities/label.h"
#include "tovrik/presentation/extensions/selection_sheet_item.h"

#include <QList>
#include <QSet>

#include "tovrik/presentation/providers/selection_sheet_state.h"
#include <QString>

namespace tovrik {

// The rows of the labels selection pages, built from the labels of one kind.
namespace LabelSelectionRows {

// The labels as a tree (every level by name, comparing UTF-16 code units; a label whose parent is
// not in the list is a root), then without the rows of `hiddenIds` and everything below them.
// Hiding after the tree is built keeps the children of a hidden label hidden too: dropping the
// hidden labels first would make those children roots. An icon the icon font cannot show gives
// the default icon of the label's kind.
QList<SelectionSheetItem> tree(const QList<Label> &labels, const QSet<QString> &hiddenIds = {});

// The rows of the search page: the tree itself while `query` is blank; otherwise the tree depth
// first, without children, keeping the rows whose title or subtitle (the names of its ancestors)
// contains the trimmed query, ignoring case: a label is also found through any of its ancestors.
QList<SelectionSheetItem> search(const QList<SelectionSheetItem> &tree, const QString &query);

// The rows of `selectedIds`, in tree order (depth first), without children.
QList<SelectionSheetItem> selected(const QList<SelectionSheetItem> &tree, const SelectedIds &selectedIds);

} // namespace LabelSelectionRows

} // namespace tovrik
