/*
 * Turns a tree of items into Qt box layouts. Declaring items only records their content, grow
 * factor, alignment and padding; the box layouts are made when layout() runs and passes each item
 * to add(), which calls layout() again for a nested box. Widgets and ready-made layouts are held
 * as plain pointers, so a tree containing them is meant to be laid out once.
 */
#include "tovrik_ui/layout/layout_box.h"

#include "foundation/checks.h"

#include <QBoxLayout>
#include <QWidget>

namespace tovrik_ui {

// A nested column or row, kept by value behind a pointer (the item type is recursive).
struct LayoutItem::Nested {
    LayoutBox box;
};

LayoutItem::LayoutItem(QWidget *widget)
{
    if (widget)
        m_content = widget;
}

LayoutItem::LayoutItem(std::nullptr_t) {}

LayoutItem::LayoutItem(QLayout *layout)
{
    if (layout)
        m_content = layout;
}

// The item keeps a copy of the column, shared by copies of the item, so later changes to the
// original do not reach it. Copying just the LayoutBox part loses nothing, as Column and Row add
// no fields.
LayoutItem::LayoutItem(const Column &column) : m_content(std::make_shared<const Nested>(Nested{column})) {}

LayoutItem::LayoutItem(const Row &row) : m_content(std::make_shared<const Nested>(Nested{row})) {}

LayoutItem::LayoutItem(Gap gap) : m_content(gap) {}

LayoutItem::LayoutItem(Stretch stretch) : m_content(stretch) {}

LayoutItem &LayoutItem::grow(int factor)
{
    m_grow = factor;
    return *this;
}

LayoutItem &LayoutItem::align(Qt::Alignment alignment)
{
    m_alignment = alignment;
    return *this;
}

LayoutItem &LayoutItem::pad(QMargins margins)
{
    m_padding = margins;
    return *this;
}

LayoutBox::LayoutBox(Direction direction, QList<LayoutItem> items) : m_direction(direction), m_items(std::move(items)) {}

namespace {
QList<LayoutItem> itemsOf(const QList<QWidget *> &widgets)
{
    QList<LayoutItem> items;
    items.reserve(widgets.size());
    for (QWidget *widget : widgets)
        items << widget;
    return items;
}
} // namespace

Column::Column(const QList<QWidget *> &widgets) : LayoutBoxOf(Direction::down, itemsOf(widgets)) {}

Row::Row(const QList<QWidget *> &widgets) : LayoutBoxOf(Direction::across, itemsOf(widgets)) {}

QBoxLayout *LayoutBox::layout() const
{
    auto *box = new QBoxLayout(m_direction == Direction::down ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    box->setContentsMargins(m_margins);
    box->setSpacing(m_spacing);
    if (m_alignment)
        box->setAlignment(m_alignment);
    for (const LayoutItem &item : m_items)
        add(box, item);
    return box;
}

QBoxLayout *LayoutBox::attachTo(QWidget *host) const
{
    ORDOVA_ASSERT(host && !host->layout(), "a box is attached to a widget without a layout");
    QBoxLayout *box = layout();
    // From here the host owns the layout, and the widgets in it become the host's children.
    host->setLayout(box);
    return box;
}

QWidget *LayoutBox::widget(QWidget *parent) const
{
    auto *host = new QWidget(parent);
    attachTo(host);
    return host;
}

void LayoutBox::add(QBoxLayout *box, const LayoutItem &item)
{
    const auto &content = item.m_content;
    // An empty item leaves before padding or grow are looked at, so it takes no cell and no
    // spacing.
    if (std::holds_alternative<std::monostate>(content))
        return;
    if (const auto *gap = std::get_if<LayoutItem::Gap>(&content)) {
        box->addSpacing(gap->size);
        return;
    }
    if (const auto *stretch = std::get_if<LayoutItem::Stretch>(&content)) {
        box->addStretch(stretch->factor);
        return;
    }
    // A padded item sits in a box of its own whose margins are the padding.
    QBoxLayout *target = box;
    if (!item.m_padding.isNull()) {
        target = new QBoxLayout(box->direction());
        target->setContentsMargins(item.m_padding);
        target->setSpacing(0);
        box->addLayout(target, item.m_grow);
    }
    // With padding, the wrapper has already taken the grow factor in the outer box, and the item
    // is alone inside it.
    const int grow = target == box ? item.m_grow : 0;
    if (auto *const *widget = std::get_if<QWidget *>(&content)) {
        target->addWidget(*widget, grow, item.m_alignment);
        return;
    }
    // What is left is a given layout or a nested box. The nested box makes a new layout for
    // itself, coming back through this method for its own items.
    QLayout *layout = nullptr;
    if (auto *const *given = std::get_if<QLayout *>(&content))
        layout = *given;
    else
        layout = std::get<std::shared_ptr<const LayoutItem::Nested>>(content)->box.layout();
    // QBoxLayout::addLayout takes no alignment, unlike addWidget, so it is set on the layout
    // itself.
    if (item.m_alignment)
        layout->setAlignment(item.m_alignment);
    target->addLayout(layout, grow);
}

} // namespace tovrik_ui
