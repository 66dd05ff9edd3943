/*
 * Turns labels into selection rows and derives the flat lists from them. The tree is built and
 * pruned first; searching and picking the selected rows then work on that tree, flattening it
 * depth first, so they never see a hidden label.
 */
#include "tovrik/presentation/dialogs/sheets/utils/label_selection_rows.h"

#include "tovrik/presentation/components/item/label_glyph.h"
#include "tovrik/presentation/extensions/label_list_to_selection_items.h"

namespace tovrik {

namespace {

// A hidden row is skipped before its children are looked at, so its whole subtree goes with it;
// the other rows keep their order.
QList<SelectionSheetItem> withoutHidden(const QList<SelectionSheetItem> &rows, const QSet<QString> &hiddenIds)
{
    QList<SelectionSheetItem> kept;
    kept.reserve(rows.size());
    for (const SelectionSheetItem &row : rows) {
        if (hiddenIds.contains(row.id))
            continue;
        // Only a row with children needs rebuilding around its filtered subtree.
        kept.append(row.children.isEmpty() ? row : row.withChildren(withoutHidden(row.children, hiddenIds)));
    }
    return kept;
}

// The rows depth first, each without its children.
QList<SelectionSheetItem> flatRows(const QList<SelectionSheetItem> &tree)
{
    QList<SelectionSheetItem> rows = SelectionItemListToBottomSheetItems::flatten(tree);
    for (SelectionSheetItem &row : rows)
        row.children.clear();
    return rows;
}

} // namespace

QList<SelectionSheetItem> LabelSelectionRows::tree(const QList<Label> &labels, const QSet<QString> &hiddenIds)
{
    // Icon codes of synced labels come from outside: one the icon font cannot show gives the
    // default icon of the label's kind.
    QList<Label> shown = labels;
    for (Label &label : shown)
        label.iconCode = int(labelGlyph(label).codePoint);
    const QList<SelectionSheetItem> all = LabelListToSelectionItems::toSelectionItems(shown);
    return hiddenIds.isEmpty() ? all : withoutHidden(all, hiddenIds);
}

// With Kitchen under Home, " HOME " becomes "home" and finds Home by its title and Kitchen by its
// subtitle.
QList<SelectionSheetItem> LabelSelectionRows::search(const QList<SelectionSheetItem> &tree, const QString &query)
{
    const QString needle = query.trimmed().toLower();
    // This returns the nested tree, children included, whereas a real query gives flat rows.
    if (needle.isEmpty())
        return tree;
    QList<SelectionSheetItem> found;
    for (const SelectionSheetItem &row : flatRows(tree)) {
        if (row.title.toLower().contains(needle) || (row.subtitle && row.subtitle->toLower().contains(needle)))
            found.append(row);
    }
    return found;
}

QList<SelectionSheetItem> LabelSelectionRows::selected(const QList<SelectionSheetItem> &tree, const SelectedIds &selectedIds)
{
    QList<SelectionSheetItem> kept;
    // Walking the tree rather than the ids sets the order, and an id that has no row in the tree
    // is left out.
    for (const SelectionSheetItem &row : flatRows(tree))
        if (selectedIds.contains(row.id))
            kept.append(row);
    return kept;
}

} // namespace tovrik
