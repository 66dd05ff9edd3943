/*
 * Carries one row of a selection sheet, with its subtree, into the kit's entry type, a log text,
 * an equality test and a hash. All four walk the row recursively: children downwards, and all but
 * toSelectItem also the parent upwards. That ends only because a parent is stored without its
 * children; a parent that listed this row would make toString, the comparison and the hash loop.
 */
#include "tovrik/presentation/extensions/selection_sheet_item.h"

#include "tovrik/domain/text/color_extension.h"

#include <QHash>

namespace tovrik {

namespace {

QString colorText(const std::optional<QColor> &color)
{
    return color ? ColorExtension::hex(color->rgba()) : QStringLiteral("null");
}

QString iconText(const tovrik_ui::IconData &icon)
{
    // The code point is printed in upper-case hexadecimal without padding: 0xe9 gives "U+E9".
    return QStringLiteral("IconData(U+%1, style: %2)")
        .arg(QString::number(quint32(icon.codePoint), 16).toUpper())
        .arg(int(icon.style));
}

size_t colorHash(const std::optional<QColor> &color, size_t seed)
{
    // The flag keeps "no colour" apart from a set one. rgba() has 8 bits a channel, coarser than
    // QColor's own comparison, so equal colours still hash alike.
    return color ? qHashMulti(seed, true, color->rgba()) : qHashMulti(seed, false);
}

bool sameParent(const SelectionSheetItem &a, const SelectionSheetItem &b)
{
    // The same pointer, or null on both sides, settles it without walking up the chain; otherwise
    // both must be set and equal by value.
    if (a.parent == b.parent)
        return true;
    return a.parent && b.parent && *a.parent == *b.parent;
}

} // namespace

SelectionSheetItem SelectionSheetItem::withChildren(QList<SelectionSheetItem> newChildren) const
{
    SelectionSheetItem copy = *this;
    copy.children = std::move(newChildren);
    return copy;
}

tovrik_ui::CBottomSheetSelectItem SelectionSheetItem::toSelectItem() const
{
    tovrik_ui::CBottomSheetSelectItem entry;
    entry.title = title;
    if (subtitle)
        entry.subtitle = tovrik_ui::UiText(*subtitle);
    entry.icon = icon;
    // An absent background becomes an invalid QColor, whereas the active one stays optional.
    entry.iconBackgroundColor = iconBackgroundColor.value_or(QColor());
    entry.activeIconBackgroundColor = activeIconBackgroundColor;
    entry.id = id;
    entry.children.reserve(children.size());
    for (const SelectionSheetItem &child : children)
        entry.children.append(child.toSelectItem());
    return entry;
}

QString SelectionSheetItem::toString() const
{
    QStringList childTexts;
    for (const SelectionSheetItem &child : children)
        childTexts.append(child.toString());
    return QStringLiteral("SelectionSheetItem(id: ") + id + QStringLiteral(", title: ") + title
           + QStringLiteral(", subtitle: ") + subtitle.value_or(QStringLiteral("null"))
           + QStringLiteral(", subtitleSpan: ") + (subtitleSpan ? subtitleSpan->plainText() : QStringLiteral("null"))
           + QStringLiteral(", icon: ") + iconText(icon)
           + QStringLiteral(", iconBackgroundColor: ") + colorText(iconBackgroundColor)
           + QStringLiteral(", activeIconBackgroundColor: ") + colorText(activeIconBackgroundColor)
           + QStringLiteral(", parent: ") + (parent ? parent->toString() : QStringLiteral("null"))
           + QStringLiteral(", children: [") + childTexts.join(QStringLiteral(", ")) + QStringLiteral("])");
}

bool operator==(const SelectionSheetItem &a, const SelectionSheetItem &b)
{
    // The parent comparison climbs and the children comparison descends, in list order.
    return a.id == b.id && a.title == b.title && a.subtitle == b.subtitle && a.icon == b.icon
           && a.iconBackgroundColor == b.iconBackgroundColor && a.activeIconBackgroundColor == b.activeIconBackgroundColor
           && sameParent(a, b) && a.children == b.children;
}

size_t qHash(const SelectionSheetItem &item, size_t seed)
{
    // Only fields that operator== compares may enter the hash. has_value() goes in beside the text
    // so that an absent subtitle and an empty one differ.
    size_t h = qHashMulti(seed, item.id, item.title, item.subtitle.has_value(), item.subtitle.value_or(QString()),
                          quint32(item.icon.codePoint), int(item.icon.style));
    h = colorHash(item.iconBackgroundColor, h);
    h = colorHash(item.activeIconBackgroundColor, h);
    h = item.parent ? qHash(*item.parent, h) : qHashMulti(h, false);
    for (const SelectionSheetItem &child : item.children)
        h = qHash(child, h);
    return h;
}

} // namespace tovrik
