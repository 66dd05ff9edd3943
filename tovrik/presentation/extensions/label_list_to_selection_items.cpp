/*
 * Turns a flat list of labels into a tree of selection rows, and a tree of rows back into a flat
 * list. The builder indexes the labels by id, splits them into roots and children, then recurses
 * down from each root. A row is made before its children so that they can refer to it as their
 * parent; the finished row then replaces it in the cache. The builder keeps pointers into the
 * caller's list, which must stay alive and unchanged until build returns.
 */
#include "tovrik/presentation/extensions/label_list_to_selection_items.h"

#include "tovrik/presentation/extensions/label_ui_extensions.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace tovrik {

namespace {

// The sort is stable, so rows with equal titles keep the order in which their labels were listed.
void sortByTitle(QList<SelectionSheetItem> &rows)
{
    std::stable_sort(rows.begin(), rows.end(),
                     [](const SelectionSheetItem &a, const SelectionSheetItem &b) { return a.title < b.title; });
}

class LabelTreeBuilder {
public:
    explicit LabelTreeBuilder(const QList<Label> &labels)
    {
        m_byId.reserve(labels.size());
        // The index must be complete before the split below, because a child may stand before its
        // parent in the list.
        for (const Label &label : labels)
            m_byId.insert(label.id, &label);
        for (const Label &label : labels) {
            // If A names B as parent and B names A, both parents are found, so neither is a root
            // and build never reaches them.
            const bool root = !label.parentId || !m_byId.contains(*label.parentId);
            if (root)
                m_roots.append(&label);
            else
                m_childrenOf[*label.parentId].append(&label);
        }
    }

    QList<SelectionSheetItem> build()
    {
        QList<SelectionSheetItem> rows;
        rows.reserve(m_roots.size());
        for (const Label *root : std::as_const(m_roots))
            rows.append(rowOf(*root, nullptr));
        sortByTitle(rows);
        return rows;
    }

private:
    // The names of the label's ancestors in the list, root first; stops at a root, at a parent
    // missing from the list and at a label met before.
    std::optional<QString> ancestorPath(const Label &label) const
    {
        QStringList names;
        // Starting with the label itself makes the walk stop as soon as it would come back to it.
        QSet<QString> seen{label.id};
        const Label *current = &label;
        while (current->parentId) {
            const Label *parent = m_byId.value(*current->parentId);
            if (!parent || seen.contains(parent->id))
                break;
            seen.insert(parent->id);
            // The walk goes upwards, so prepending puts the root first: for a shelf in "Garage" in
            // "Home" the path is "Home / Garage".
            names.prepend(parent->name);
            current = parent;
        }
        if (names.isEmpty())
            return std::nullopt;
        return names.join(QStringLiteral(" / "));
    }

    SelectionSheetItem rowOf(const Label &label, const std::shared_ptr<const SelectionSheetItem> &parent)
    {
        if (const auto cached = m_rows.constFind(label.id); cached != m_rows.constEnd())
            return *cached;
        SelectionSheetItem row{
            .id = label.id,
            .title = label.name,
            .subtitle = ancestorPath(label),
            .icon = LabelUIExtensions::icon(label),
            .iconBackgroundColor = LabelUIExtensions::color(label),
            .parent = parent,
        };
        m_rows.insert(label.id, row);
        const QList<const Label *> childLabels = m_childrenOf.value(label.id);
        if (childLabels.isEmpty())
            return row;
        // The children share this copy as their parent. It is taken before they are attached, so a
        // row reached through `parent` has no children filled in, and parent and child do not own
        // each other in a circle.
        const auto self = std::make_shared<const SelectionSheetItem>(row);
        QList<SelectionSheetItem> children;
        children.reserve(childLabels.size());
        for (const Label *child : childLabels)
            children.append(rowOf(*child, self));
        sortByTitle(children);
        SelectionSheetItem withChildren = row.withChildren(std::move(children));
        // Replaces the childless row stored above, so a later lookup gets the whole subtree.
        m_rows.insert(label.id, withChildren);
        return withChildren;
    }

    // The pointers here and in the two members below are not owned; they point at elements of the
    // list given to the constructor.
    QHash<QString, const Label *> m_byId;
    QList<const Label *> m_roots;
    QHash<QString, QList<const Label *>> m_childrenOf;
    QHash<QString, SelectionSheetItem> m_rows;
};

void appendFlattened(const QList<SelectionSheetItem> &items, QList<SelectionSheetItem> &out)
{
    // A row without children ends the recursion, and all levels append to the same output list.
    for (const SelectionSheetItem &item : items) {
        out.append(item);
        appendFlattened(item.children, out);
    }
}

} // namespace

QList<SelectionSheetItem> LabelListToSelectionItems::toSelectionItems(const QList<Label> &labels)
{
    if (labels.isEmpty())
        return {};
    return LabelTreeBuilder(labels).build();
}

QList<SelectionSheetItem> SelectionItemListToBottomSheetItems::flatten(const QList<SelectionSheetItem> &items)
{
    QList<SelectionSheetItem> out;
    appendFlattened(items, out);
    return out;
}

} // namespace tovrik
