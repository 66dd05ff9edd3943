/*
 * Shows a long list or grid of items with only as many card widgets as the view and a reserve
 * around it need. ItemsWindow holds the ids and reads rows on demand; sync() works out which
 * indexes belong in view, fills cards from the rows already read, places them and tells the window
 * which range it wants. Arriving rows, scrolling, resizing and showing all lead back to sync(). In
 * list mode heights are estimated until a card is measured, so code that changes m_heights must
 * also mark the offsets dirty.
 */
#include "tovrik/presentation/pages/items/item_cards_view.h"

#include "tovrik/presentation/components/item/item_card.h"
#include "tovrik_ui/animation/c_animation_config.h"
#include "tovrik_ui/animation/c_hero_tags.h"
#include "tovrik_ui/animation/c_heroine_wrapper.h"
#include "tovrik_ui/components/core/c_scrollbar.h"

#include <QEvent>
#include <QPromise>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// The height a list card is counted with until it has been measured.
constexpr int estimatedListCardHeight = 150;
// Spare cards kept beyond those in use, for the next rows to come into view.
constexpr int maxSpareCards = 4;

} // namespace

ItemCardsView::ItemCardsView(Options options, QWidget *parent) : QAbstractScrollArea(parent), m_options(std::move(options))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The kit's scrollbar lies over the cards, so the width the columns are counted from is the
    // whole width.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    new CScrollbar(this, false, this);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(40);
    m_window = new ItemsWindow(this);
    // Arrived rows are handed to the cards in view (a card whose row is unchanged keeps it).
    connect(m_window, &ItemsWindow::rowsArrived, this, [this] { sync(); });
}

ItemCardsView::~ItemCardsView() = default;

ItemCardsView::GridMetrics ItemCardsView::gridMetrics(int width)
{
    GridMetrics m;
    // At least one column remains however narrow the view is. The width left after the gaps is
    // shared equally, and the height follows from a fixed tile area, so wider tiles are lower.
    m.columns = std::clamp((width + gridGap) / gridCellWidth, 1, gridMaxColumns);
    m.tileWidth = qreal(width - (m.columns - 1) * gridGap) / m.columns;
    m.tileHeight = m.tileWidth > 0 ? gridTileArea / m.tileWidth : 0;
    return m;
}

void ItemCardsView::setReader(ItemsWindow::Reader reader) { m_window->setReader(std::move(reader)); }

void ItemCardsView::setItems(const QList<ItemWithLabels> &items, bool newList)
{
    QStringList ids;
    ids.reserve(items.size());
    for (const ItemWithLabels &item : items)
        ids.append(item.item.id);
    // The reader keeps this map alive through the shared pointer. If an id occurs twice, the later
    // row replaces the earlier one in the map.
    auto byId = std::make_shared<QHash<QString, ItemWithLabels>>();
    for (const ItemWithLabels &item : items)
        byId->insert(item.item.id, item);
    // Set before the ids, so that reads for the new list already use the new map. An id the map
    // does not know is left out of the answer.
    setReader([byId](const QStringList &wanted) {
        QList<ItemWithLabels> rows;
        for (const QString &id : wanted)
            if (const auto it = byId->constFind(id); it != byId->cend())
                rows.append(*it);
        QPromise<QList<ItemWithLabels>> promise;
        promise.start();
        promise.addResult(rows);
        promise.finish();
        return promise.future();
    });
    setIds(std::move(ids), newList);
}

void ItemCardsView::setIds(QStringList ids, bool newList, const QList<ItemWithLabels> &rows)
{
    const qsizetype count = ids.size();
    // Ids and heights are replaced before the scrollbar moves, because setValue() can run sync()
    // at once through scrollContentsBy(), and that pass needs one height per id.
    m_window->setIds(std::move(ids), rows);
    m_heights.assign(size_t(count), 0);
    m_offsetsDirty = true;
    if (newList) {
        verticalScrollBar()->setValue(0);
        m_animatePage = true;
    }
    // Cards keep their places; each is handed the item now at its index.
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        // The list became shorter: these indexes no longer exist, so their cards go to the spares.
        if (it.key() >= count) {
            release(it.value());
            it = m_cards.erase(it);
        } else {
            it.value().card->setProperty("index", -1); // forces the new item in sync()
            ++it;
        }
    }
    updateScrollRange();
    sync();
}

QList<ItemWithLabels> ItemCardsView::shownItems() const
{
    QList<int> indexes = m_cards.keys();
    // Sorted so that the items come in list order. Cards placed in the reserve just outside the
    // viewport are included.
    std::sort(indexes.begin(), indexes.end());
    QList<ItemWithLabels> shown;
    for (const int index : indexes)
        shown.append(m_cards.value(index).card->item());
    return shown;
}

void ItemCardsView::afterNextPaint(std::function<void()> callback)
{
    m_afterPaint.add(std::move(callback));
    // Asks for a paint, so the callback does not have to wait for some unrelated repaint.
    viewport()->update();
}

void ItemCardsView::setSelectedId(std::optional<QString> id)
{
    m_selectedId = std::move(id);
    // Updates the cards already placed; cards placed later get their selection in sync().
    for (const Slot &slot : std::as_const(m_cards))
        slot.card->setSelected(m_selectedId && slot.card->item().item.id == *m_selectedId);
}

void ItemCardsView::setSyncEnabled(bool enabled)
{
    if (enabled == m_syncEnabled)
        return;
    m_syncEnabled = enabled;
    for (const Slot &slot : std::as_const(m_cards))
        slot.card->setSyncEnabled(enabled);
    // Measured heights are dropped, as the cards may need a different height with the setting
    // changed.
    std::fill(m_heights.begin(), m_heights.end(), 0);
    m_offsetsDirty = true;
    updateScrollRange();
    sync();
}

void ItemCardsView::ensureOffsets() const
{
    if (!m_offsetsDirty)
        return;
    // Entry i is the top of card i and the one extra entry is the end of the content, without a
    // gap after the last card. With heights 100, unmeasured and 120 and a gap g, the entries are
    // 0, 100 + g, 250 + 2g and 370 + 2g.
    m_offsets.resize(m_heights.size() + 1);
    int y = 0;
    for (size_t i = 0; i < m_heights.size(); ++i) {
        m_offsets[i] = y;
        y += (m_heights[i] > 0 ? m_heights[i] : estimatedListCardHeight) + listGap;
    }
    m_offsets[m_heights.size()] = m_heights.empty() ? 0 : y - listGap;
    m_offsetsDirty = false;
}

int ItemCardsView::contentHeight() const
{
    if (m_window->size() == 0)
        return 0;
    if (m_options.mode == Mode::grid) {
        const GridMetrics m = gridMetrics(viewport()->width());
        // Rounds up to whole rows: 10 items in 4 columns take 3 rows. The gap after the last row
        // is taken off again.
        const int rows = int((m_window->size() + m.columns - 1) / m.columns);
        return int(std::ceil(rows * (m.tileHeight + gridGap) - gridGap));
    }
    ensureOffsets();
    return m_offsets.back();
}

int ItemCardsView::indexAtOffset(int y) const
{
    ensureOffsets();
    // Finds the last card whose top is not below y; the end entry is left out of the search. With
    // tops 0, 160 and 320, y = 170 gives index 1. A y in a gap belongs to the card above it, and a
    // y past the end gives the last card.
    const auto it = std::upper_bound(m_offsets.begin(), m_offsets.end() - 1, y);
    return std::max(0, int(it - m_offsets.begin()) - 1);
}

QRect ItemCardsView::cardRect(int index) const
{
    // The rectangle is in viewport coordinates, so the scroll position is taken off the content
    // position.
    const int top = verticalScrollBar()->value();
    if (m_options.mode == Mode::grid) {
        const GridMetrics m = gridMetrics(viewport()->width());
        const int row = index / m.columns, column = index % m.columns;
        return QRectF(column * (m.tileWidth + gridGap), row * (m.tileHeight + gridGap) - top, m.tileWidth, m.tileHeight).toRect();
    }
    ensureOffsets();
    const int h = m_heights[size_t(index)] > 0 ? m_heights[size_t(index)] : estimatedListCardHeight;
    return {0, m_offsets[size_t(index)] - top, viewport()->width(), h};
}

void ItemCardsView::release(const Slot &slot)
{
    // The card is hidden and kept for reuse. The caller has to take it out of m_cards, or it would
    // be in use and spare at once.
    slot.hero->hide();
    m_spare.append(slot);
}

ItemCardsView::Slot ItemCardsView::takeSlot()
{
    if (!m_spare.isEmpty())
        return m_spare.takeLast();
    auto *card = new ItemCard(ItemWithLabels{}, {.compact = m_options.mode == Mode::grid, .syncEnabled = m_syncEnabled});
    // The card is asked for its item at the moment of the tap, because the same widget shows
    // different items over time.
    card->setOnTap([this, card] {
        if (m_options.onTap)
            m_options.onTap(card->item());
    });
    card->setOnLongPress([this, card] {
        if (m_options.onLongPress)
            m_options.onLongPress(card->item());
    });
    return {new CHeroineWrapper(QString(), card, viewport()), card};
}

void ItemCardsView::sync()
{
    // A hidden view places nothing (the other layout's view, a list waiting behind its skeleton);
    // it places its cards, and a new list's first page enters, once it shows.
    if (m_syncing || !isVisible())
        return;
    // Blocks nested passes: updateScrollRange() below can move the scrollbar, which calls sync()
    // again.
    m_syncing = true;
    const int width = viewport()->width();
    if (m_options.mode == Mode::list && width != m_measuredWidth) {
        // Text wraps differently at another width, so every list height has to be measured anew.
        std::fill(m_heights.begin(), m_heights.end(), 0);
        m_offsetsDirty = true;
        m_measuredWidth = width;
    }
    const int top = verticalScrollBar()->value();
    const int from = top - reserve, to = top + viewport()->height() + reserve;

    // The indexes that belong in view now (list: measured as they are placed, so the range is
    // found again until the heights settle).
    int first = 0, last = -1;
    if (m_window->size() > 0) {
        if (m_options.mode == Mode::grid) {
            const GridMetrics m = gridMetrics(width);
            const qreal rowHeight = m.tileHeight + gridGap;
            // Whole rows are taken. With rows of 100, 4 columns and a range from 250 to 930, first
            // is 2 * 4 = 8 and last is 10 * 4 - 1 = 39, or the last item if there are fewer.
            first = std::max(0, int(std::floor(from / rowHeight))) * m.columns;
            last = std::min(int(m_window->size()) - 1, (int(std::floor(to / rowHeight)) + 1) * m.columns - 1);
        } else {
            first = indexAtOffset(std::max(0, from));
            last = first;
            ensureOffsets();
            // Takes in following cards as long as their top lies above the end of the range.
            while (last + 1 < m_window->size() && m_offsets[size_t(last + 1)] < to)
                ++last;
        }
    }

    // Cards outside the range become spare.
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        if (it.key() < first || it.key() > last) {
            release(it.value());
            it = m_cards.erase(it);
        } else {
            ++it;
        }
    }
    bool placedAny = false;
    for (int index = first; index <= last && index < m_window->size(); ++index) {
        const ItemWithLabels *row = m_window->rowAt(index);
        if (!row) {
            // Not read yet: its place stays empty until the window's read brings it.
            if (m_cards.contains(index))
                release(m_cards.take(index));
            continue;
        }
        placedAny = true;
        Slot slot = m_cards.value(index);
        // An index without a card gives an empty slot, which is filled from the spares or with a
        // new card.
        const bool fresh = slot.card == nullptr;
        if (fresh) {
            slot = takeSlot();
            m_cards.insert(index, slot);
        }
        ItemCard *card = slot.card;
        const ItemWithLabels &item = *row;
        // The card is filled again only when its row or place changed. A card from the spares
        // still holds its former item, so `fresh` forces the update.
        if (fresh || card->property("index").toInt() != index || !(card->item() == item)) {
            card->setItem(item);
            card->setProperty("index", index);
            slot.hero->setTag(CHeroTags::itemCard(item.item.id));
        }
        card->setSyncEnabled(m_syncEnabled);
        card->setSelected(m_selectedId && item.item.id == *m_selectedId);
        if (m_options.mode == Mode::list) {
            // Only placed cards are measured. A changed height moves all the cards after it, hence
            // the dirty mark.
            const int h = card->heightForWidth(width);
            if (h != m_heights[size_t(index)]) {
                m_heights[size_t(index)] = h;
                m_offsetsDirty = true;
            }
        }
        if (fresh && m_animatePage)
            card->setEntry(m_options.mode == Mode::grid ? CEntryType::fadeScale : CEntryType::fadeUp,
                           CAnimationConfig::calculateStaggerDelay(index - first));
    }
    // Geometry is set in a second pass, once the heights are measured, since a card's top depends
    // on those of the cards before it.
    for (auto it = m_cards.cbegin(); it != m_cards.cend(); ++it) {
        it.value().hero->setGeometry(cardRect(it.key()));
        it.value().hero->show();
    }
    while (m_spare.size() > maxSpareCards)
        delete m_spare.takeLast().hero;
    // The entry animation stays pending while none of the rows in range has been read, so the
    // first page still animates when its rows arrive later.
    if (placedAny || m_window->size() == 0)
        m_animatePage = false;
    updateScrollRange();
    // Cleared before want(), so that rows arriving in answer can start a pass of their own.
    m_syncing = false;
    if (last >= first)
        m_window->want(first, last);
    emit placed();
}

void ItemCardsView::updateScrollRange()
{
    QScrollBar *bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    // With 2000 of content, 80 of end room and a viewport of 600 the bar ends at 1480. Content
    // that fits gives 0, and an empty view gets no end room.
    bar->setRange(0, std::max(0, contentHeight() + (count() > 0 ? m_options.endRoom : 0) - viewport()->height()));
}

void ItemCardsView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The range comes first: it may pull the scroll position back, and sync() reads that position.
    updateScrollRange();
    sync();
}

void ItemCardsView::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    // Catches up on changes made while the view was hidden, when sync() returned without placing
    // anything.
    updateScrollRange();
    sync();
}

// Scrolling gives the cards new positions and swaps those leaving the range for those entering it.
void ItemCardsView::scrollContentsBy(int, int) { sync(); }

bool ItemCardsView::viewportEvent(QEvent *event)
{
    // A card's own size request (a new item, a language change) is answered by measuring the cards
    // in view again; the others are measured when they come into view.
    if (event->type() == QEvent::LayoutRequest)
        sync();
    if (event->type() == QEvent::Paint)
        m_afterPaint.painted(this);
    return QAbstractScrollArea::viewportEvent(event);
}

} // namespace tovrik
