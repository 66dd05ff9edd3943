#pragma once

#include <QList>
#include <QMargins>
#include <QtGlobal>

#include <memory>
#include <variant>

class QBoxLayout;
class QLayout;
class QWidget;

namespace tovrik_ui {

class Column;
class Row;

// One entry of a `Column` or a `Row`: a widget, a nested column or row, an existing layout, a fixed
// gap or a stretch, with its stretch factor, alignment and padding. A null widget is skipped, so an
// optional part can be written in place: `Column{title, hint ? hint : nullptr, body}`.
class LayoutItem {
public:
    LayoutItem(QWidget *widget);
    LayoutItem(std::nullptr_t);
    LayoutItem(QLayout *layout);
    LayoutItem(const Column &column);
    LayoutItem(const Row &row);

    struct Gap {
        int size;
    };
    struct Stretch {
        int factor;
    };
    LayoutItem(Gap gap);
    LayoutItem(Stretch stretch);

    // The share of the free space this item takes (the stretch factor of its box).
    LayoutItem &grow(int factor = 1);
    LayoutItem &align(Qt::Alignment alignment);
    LayoutItem &pad(QMargins margins);

private:
    friend class LayoutBox;
    struct Nested;
    std::variant<std::monostate, QWidget *, QLayout *, std::shared_ptr<const Nested>, Gap, Stretch> m_content;
    int m_grow = 0;
    Qt::Alignment m_alignment;
    QMargins m_padding;
};

// A fixed space of `size` pixels along the box.
inline LayoutItem gap(int size) { return LayoutItem::Gap{size}; }
// Free space that takes its share (`factor`) of what the box has left over.
inline LayoutItem stretch(int factor = 1) { return LayoutItem::Stretch{factor}; }
// `item` taking its share (`factor`) of the free space.
inline LayoutItem grow(LayoutItem item, int factor = 1) { return item.grow(factor); }
// `item` at its own size, centred in its cell both ways.
inline LayoutItem centred(LayoutItem item) { return item.align(Qt::AlignCenter); }
// `item` at its own size, placed in its cell as `alignment` says.
inline LayoutItem aligned(LayoutItem item, Qt::Alignment alignment) { return item.align(alignment); }
// `item` with `margins` of empty space around it.
inline LayoutItem padded(QMargins margins, LayoutItem item) { return item.pad(margins); }
inline LayoutItem padded(int all, LayoutItem item) { return item.pad(QMargins(all, all, all, all)); }

// Items laid out one after another, declared as a tree:
//
//   Column{Row{button, spinner}.spacing(8), label}.attachTo(this);
//   QWidget *card = Column{title, gap(12), grow(list)}.margins(16).widget();
//
// Spacing and margins are 0 unless given.
class LayoutBox {
public:
    // Lays the items out in `host`, which must not have a layout yet; the layout is returned for
    // the rare box whose children change at run time.
    QBoxLayout *attachTo(QWidget *host) const;
    // A new plain widget laid out with the items.
    QWidget *widget(QWidget *parent = nullptr) const;
    // The items as a new layout with no widget of its own (for a host that adds it elsewhere).
    QBoxLayout *layout() const;

protected:
    enum class Direction { down, across };
    LayoutBox(Direction direction, QList<LayoutItem> items);

    Direction m_direction;
    QList<LayoutItem> m_items;
    int m_spacing = 0;
    QMargins m_margins;
    Qt::Alignment m_alignment;

private:
    friend class LayoutItem;
    static void add(QBoxLayout *box, const LayoutItem &item);
};

// Declares the shared setters once for `Column` and `Row`, returning the derived box so that
// `Column{…}.spacing(8).attachTo(this)` reads as one declaration.
template <typename Self>
class LayoutBoxOf : public LayoutBox {
public:
    Self &spacing(int spacing)
    {
        m_spacing = spacing;
        return self();
    }
    Self &margins(QMargins margins)
    {
        m_margins = margins;
        return self();
    }
    Self &margins(int all) { return margins(QMargins(all, all, all, all)); }
    Self &margins(int horizontal, int vertical) { return margins(QMargins(horizontal, vertical, horizontal, vertical)); }
    Self &margins(int left, int top, int right, int bottom) { return margins(QMargins(left, top, right, bottom)); }
    // Where the items sit together when the box is larger than they need.
    Self &align(Qt::Alignment alignment)
    {
        m_alignment = alignment;
        return self();
    }

protected:
    using LayoutBox::LayoutBox;

private:
    Self &self() { return static_cast<Self &>(*this); }
};

// Items one under another, each at the column's full width unless aligned.
class Column : public LayoutBoxOf<Column> {
public:
    Column(std::initializer_list<LayoutItem> items) : LayoutBoxOf(Direction::down, QList<LayoutItem>(items)) {}
    explicit Column(QList<LayoutItem> items) : LayoutBoxOf(Direction::down, std::move(items)) {}
    explicit Column(const QList<QWidget *> &widgets);
};

// Items side by side, left to right (right to left in a right-to-left language), each at the row's
// full height unless aligned.
class Row : public LayoutBoxOf<Row> {
public:
    Row(std::initializer_list<LayoutItem> items) : LayoutBoxOf(Direction::across, QList<LayoutItem>(items)) {}
    explicit Row(QList<LayoutItem> items) : LayoutBoxOf(Direction::across, std::move(items)) {}
    explicit Row(const QList<QWidget *> &widgets);
};

} // namespace tovrik_ui
