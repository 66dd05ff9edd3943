/*
 * Turns a tree of entries into a flat list in two recursive passes: one counts the nodes to
 * reserve the space, the other appends each entry before its children.
 */
#include "tovrik_ui/components/select/c_bottom_sheet_select_item.h"

namespace tovrik_ui {

namespace {
qsizetype treeSize(const QList<CBottomSheetSelectItem> &items)
{
    qsizetype size = items.size();
    for (const CBottomSheetSelectItem &item : items)
        size += treeSize(item.children);
    return size;
}

void flattenInto(QList<FlatSelectItem> &out, const QList<CBottomSheetSelectItem> &items, int depth)
{
    for (const CBottomSheetSelectItem &item : items) {
        // A root with two leaves gives depths 0, 1, 1; the copy still holds its children.
        out.append({depth, item});
        if (!item.children.isEmpty())
            flattenInto(out, item.children, depth + 1);
    }
}
} // namespace

QList<FlatSelectItem> flattenItems(const QList<CBottomSheetSelectItem> &items, int depth)
{
    QList<FlatSelectItem> out;
    out.reserve(treeSize(items));
    flattenInto(out, items, depth);
    return out;
}

} // namespace tovrik_ui
