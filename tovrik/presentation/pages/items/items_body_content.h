#pragma once

#include "tovrik/domain/filters/items_filter.h"
#include "tovrik/presentation/pages/items/item_cards_view.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class QBoxLayout;

namespace tovrik_ui {
class ConsumerView;
class ViewRef;
} // namespace tovrik_ui

namespace tovrik {

// The body of the items screen under its header, shared by the mobile list and the desktop grid:
// the dashboard while it is due, else the filtered items (skeletons while they load, a large
// spinner while the stream has failed, "Search Results (n):" over the cards, or the nothing-found
// view, with "Clear Filters" while a filter or search is active). The cards view stays the same
// while the list changes, so scrolling and card reuse go on; a list for another filter plays the
// first page's entry again. A dashboard made anew each time it becomes due starts at its defaults.
class ItemsBodyContent : public QWidget {
    Q_OBJECT
public:
    // Whether the dashboard is due now (no active filter, no search, not the tour's demo data).
    bool dashboardDue() const { return m_dashboardDue; }
    ItemCardsView *cardsView() const { return m_cards; }
    // The header, skeleton, spinner or nothing-found view shown above (or instead of) the cards.
    QWidget *stateView() const;

protected:
    ItemsBodyContent(ItemCardsView::Mode mode, QWidget *parent);

private:
    QWidget *build(tovrik_ui::ViewRef &ref);
    void showCards(bool shown);
    void showDashboard(bool shown);
    void openItem(const ItemWithLabels &item);
    void openEditingFlow(const ItemWithLabels &item);
    void placeTourMark();

    ItemCardsView::Mode m_mode;
    QBoxLayout *m_column;
    QWidget *m_chips = nullptr;
    tovrik_ui::ConsumerView *m_state;
    ItemCardsView *m_cards;
    QPointer<QWidget> m_dashboard;
    QPointer<QWidget> m_tourMark;
    // The filter of the list the cards show (none while nothing is shown).
    std::optional<ItemsFilter> m_shownFilter;
    // The reading of the ids the cards show.
    quint64 m_shownReading = 0;
    bool m_dashboardDue = false;
};

// The mobile body: one column of full item cards.
class ItemListContent : public ItemsBodyContent {
    Q_OBJECT
public:
    explicit ItemListContent(QWidget *parent = nullptr);
};

// The desktop body: the active-filter chips over a grid of compact tiles; where the detail panel
// stands beside the grid (DesktopScaffold::detailPanelStands) a tap selects the item for it.
class DesktopItemGridContent : public ItemsBodyContent {
    Q_OBJECT
public:
    explicit DesktopItemGridContent(QWidget *parent = nullptr);
};

} // namespace tovrik
