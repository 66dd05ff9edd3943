// Columns and rows declared as trees: where their items end up.

#include "tovrik_ui/layout/layout_box.h"

#include <QBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

using namespace tovrik_ui;

namespace {

QWidget *block(int width, int height)
{
    auto *w = new QWidget;
    if (width > 0)
        w->setFixedWidth(width);
    if (height > 0)
        w->setFixedHeight(height);
    return w;
}

// Lays `host` out at `size` without showing it.
void layOut(QWidget *host, QSize size)
{
    host->resize(size);
    host->layout()->setGeometry(QRect(QPoint(), size));
}

TEST(LayoutBox, AColumnStacksItsItemsWithNoSpacingOrMarginsUnlessGiven)
{
    QWidget *a = block(0, 20), *b = block(0, 30);
    std::unique_ptr<QWidget> host(Column{a, b}.widget());
    layOut(host.get(), {200, 50});
    EXPECT_EQ(a->geometry(), QRect(0, 0, 200, 20));
    EXPECT_EQ(b->geometry(), QRect(0, 20, 200, 30));

    QWidget *c = block(40, 0), *d = block(50, 0);
    auto host2 = std::make_unique<QWidget>();
    QBoxLayout *row = Row{c, d}.attachTo(host2.get());
    EXPECT_EQ(row, host2->layout());
    layOut(host2.get(), {90, 24});
    EXPECT_EQ(c->geometry(), QRect(0, 0, 40, 24));
    EXPECT_EQ(d->geometry(), QRect(40, 0, 50, 24));
}

TEST(LayoutBox, GapsGrowingItemsAndStretchesShareTheLength)
{
    QWidget *title = block(0, 20), *list = block(0, 0), *footer = block(0, 10);
    std::unique_ptr<QWidget> host(Column{title, gap(12), grow(list), footer}.spacing(4).margins(8).widget());
    layOut(host.get(), {200, 300});
    EXPECT_EQ(title->geometry(), QRect(8, 8, 184, 20));
    // A gap replaces the spacing on one side of it; the footer sits on the bottom margin.
    EXPECT_EQ(list->y(), 8 + 20 + 4 + 12);
    EXPECT_EQ(footer->geometry(), QRect(8, 300 - 8 - 10, 184, 10));
    EXPECT_EQ(list->geometry().bottom() + 1 + 4, footer->y());

    QWidget *left = block(30, 10), *right = block(30, 10), *middle = block(30, 10);
    std::unique_ptr<QWidget> row(Row{left, stretch(), middle, stretch(2), right}.widget());
    layOut(row.get(), {330, 10});
    EXPECT_EQ(left->x(), 0);
    EXPECT_EQ(right->x(), 300);
    // The free 240 split one to two around the middle.
    EXPECT_EQ(middle->x(), 30 + 80);
}

TEST(LayoutBox, CentredAlignedAndPaddedItemsKeepTheirOwnSize)
{
    QWidget *icon = block(24, 24), *badge = block(16, 16), *body = block(0, 20), *note = block(0, 10);
    std::unique_ptr<QWidget> host(Column{centred(icon), aligned(badge, Qt::AlignRight), padded(QMargins(16, 4, 12, 6), body),
                                         padded(8, note)}
                                      .widget());
    layOut(host.get(), {200, 24 + 16 + 30 + 26});
    EXPECT_EQ(icon->geometry(), QRect(88, 0, 24, 24));
    EXPECT_EQ(badge->geometry(), QRect(184, 24, 16, 16));
    EXPECT_EQ(body->geometry(), QRect(16, 24 + 16 + 4, 200 - 28, 20));
    EXPECT_EQ(note->geometry(), QRect(8, 24 + 16 + 30 + 8, 184, 10));
}

TEST(LayoutBox, NestedBoxesAndMissingItems)
{
    QWidget *button = block(80, 32), *spinner = block(20, 20), *label = block(0, 18);
    QWidget *absent = nullptr;
    std::unique_ptr<QWidget> host(
        Column{Row{button, absent, centred(spinner)}.spacing(8), nullptr, label}.spacing(6).margins(10, 5).widget());
    layOut(host.get(), {300, 5 + 32 + 6 + 18 + 5});
    EXPECT_EQ(button->geometry(), QRect(10, 5, 80, 32));
    // The row is as high as its tallest item; the spinner sits centred in what the button and the
    // 8 after it leave of the row.
    EXPECT_EQ(spinner->geometry(), QRect(98 + (192 - 20) / 2, 11, 20, 20));
    EXPECT_EQ(label->geometry(), QRect(10, 43, 280, 18));
    // Only the row and the label were added: nothing stands in for the missing items.
    EXPECT_EQ(host->layout()->count(), 2);

    // A list built at run time lays out like the same items declared in place.
    QWidget *first = block(0, 10), *second = block(0, 10);
    QList<LayoutItem> items{first};
    items << gap(5) << second;
    std::unique_ptr<QWidget> fromList(Column(items).widget());
    layOut(fromList.get(), {50, 25});
    EXPECT_EQ(second->geometry(), QRect(0, 15, 50, 10));
}

TEST(LayoutBox, AnAlignedBoxKeepsItsItemsTogether)
{
    QWidget *a = block(0, 10), *b = block(0, 10);
    std::unique_ptr<QWidget> host(Column{a, b}.align(Qt::AlignBottom).widget());
    layOut(host.get(), {40, 100});
    EXPECT_EQ(a->y(), 80);
    EXPECT_EQ(b->y(), 90);
}

} // namespace
