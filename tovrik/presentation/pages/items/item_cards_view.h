#pragma once

#include "tovrik/domain/entities/item_with_labels.h"
#include "tovrik/presentation/pages/items/items_window.h"
#include "tovrik/presentation/utils/after_paint.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <functional>
#include <optional>
#include <vector>

namespace tovrik_ui {
class CHeroineWrapper;
}

namespace tovrik {

class ItemCard;

// The scrolling list (one column of full cards, 8 apart) or desktop grid (up to four columns of
// compact tiles, 16 apart) of the items screen. Only the cards in view, plus a small reserve above
// and below, exist; a card that scrolls out is handed the item that scrolls in. The list is held by
// window (ItemsWindow): the ids of all of it, the rows of what is near the view, read as it scrolls. Each card is the
// shared element of its item (CHeroTags::itemCard), so it can fly into the item's sheet. The cards of a new
// list's first page enter one after the other; later pages and updates of the same list do not.
class ItemCardsView : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class Mode { list, grid };
    struct Options {
        Mode mode = Mode::list;
        std::function<void(const ItemWithLabels &)> onTap{};
        std::function<void(const ItemWithLabels &)> onLongPress{};
        // Free room below the last card, so that what floats over the list's end covers none of it.
        int endRoom = 0;
    };
    static constexpr int listGap = 8;
    static constexpr int gridGap = 16;
    static constexpr int gridCellWidth = 266;
    static constexpr int gridMaxColumns = 4;
    static constexpr int gridTileArea = 94'500;
    // How far beyond the visible part cards are kept.
    static constexpr int reserve = 200;

    explicit ItemCardsView(Options options, QWidget *parent = nullptr);
    ~ItemCardsView() override;

    // Where the rows of the ids come from.
    void setReader(ItemsWindow::Reader reader);
    // Shows the list of `ids` (a new reading of them: the rows in view are read again, but `rows`,
    // read with the ids); `newList` plays the entry of the first page (a list for another filter).
    void setIds(QStringList ids, bool newList, const QList<ItemWithLabels> &rows = {});
    // Shows a list held whole (fakes, demo data): its rows are read from the list itself.
    void setItems(const QList<ItemWithLabels> &items, bool newList);
    const QStringList &ids() const { return m_window->ids(); }
    qsizetype count() const { return m_window->size(); }
    ItemsWindow *itemsWindow() const { return m_window; }
    // The items of the cards that exist now, in list order.
    QList<ItemWithLabels> shownItems() const;
    // Runs `callback` on the event-loop pass after the cards are next painted (a hidden view runs
    // it once it shows and paints).
    void afterNextPaint(std::function<void()> callback);
    void setSelectedId(std::optional<QString> id);
    void setSyncEnabled(bool enabled);

    // The grid's columns and tile size at the width W of the view.
    struct GridMetrics {
        int columns = 1;
        qreal tileWidth = 0;
        qreal tileHeight = 0;
    };
    static GridMetrics gridMetrics(int width);

    // The cards that exist now (in view or in the reserve), and the one showing `index`, if any.
    int cardCount() const { return int(m_cards.size() + m_spare.size()); }
    ItemCard *cardAt(int index) const { return m_cards.value(index).card; }
    QRect cardRect(int index) const;

signals:
    // The cards have been placed (after a new list, a scroll or a resize).
    void placed();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent *event) override;

private:
    int contentHeight() const;
    void ensureOffsets() const;
    int indexAtOffset(int y) const;
    struct Slot {
        tovrik_ui::CHeroineWrapper *hero = nullptr;
        ItemCard *card = nullptr;
    };
    Slot takeSlot();
    void release(const Slot &slot);
    void sync();
    void updateScrollRange();

    Options m_options;
    ItemsWindow *m_window;
    std::optional<QString> m_selectedId;
    bool m_syncEnabled = false;
    bool m_animatePage = false;
    QHash<int, Slot> m_cards;
    QList<Slot> m_spare;
    // List mode: the height of each card at the current width (0 while not measured).
    std::vector<int> m_heights;
    mutable std::vector<int> m_offsets; // the top of each card, and the end
    mutable bool m_offsetsDirty = true;
    int m_measuredWidth = -1;
    bool m_syncing = false;
    AfterPaint m_afterPaint;
};

} // namespace tovrik
