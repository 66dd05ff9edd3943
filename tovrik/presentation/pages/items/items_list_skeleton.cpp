/*
 * Stacks placeholder cards in a column and drives them from one animation. Showing the widget
 * starts the animation, its values go to the cards as their phase, and a finished run starts again
 * while the widget is visible. Hiding the widget stops it.
 */
#include "tovrik/presentation/pages/items/items_list_skeleton.h"

#include "tovrik/presentation/pages/items/item_card_skeleton.h"
#include "tovrik_ui/animation/curves.h"
#include "tovrik_ui/layout/layout_box.h"

namespace tovrik {

using namespace tovrik_ui;

ItemsListSkeleton::ItemsListSkeleton(int count, CSurfaceType surface, QWidget *parent)
    : QWidget(parent), m_shimmer(shimmerMs, curves::linear)
{
    QList<ItemCardSkeleton *> cards;
    QList<LayoutItem> column;
    for (int i = 0; i < count; ++i) {
        auto *card = new ItemCardSkeleton(surface);
        cards.append(card);
        column.append(card);
    }
    column.append(stretch());
    Column(column).spacing(8).attachTo(this);
    // One phase goes to the whole list of cards, so their shimmer stays in step.
    connect(&m_shimmer, &TimedAnimation::valueChanged, this, [cards](qreal phase) {
        for (ItemCardSkeleton *card : cards)
            card->setShimmerPhase(phase);
    });
    // The shimmer runs again and again while the skeleton is shown.
    connect(&m_shimmer, &TimedAnimation::finished, this, [this] {
        if (isVisible())
            m_shimmer.start();
    });
}

void ItemsListSkeleton::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_shimmer.start();
}

void ItemsListSkeleton::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_shimmer.stop();
}

} // namespace tovrik
