#include "tovrik/presentation/pages/items/items_body_content.h"

#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/presentation/components/buttons/animated_floating_action_button.h"
#include "tovrik/presentation/components/filters/active_filters_row.h"
#include "tovrik/presentation/components/layout/desktop_scaffold.h"
#include "tovrik/presentation/components/item/item_card.h"
#include "tovrik/presentation/components/searching/nothin_found.h"
#include "tovrik/presentation/components/tour/showcase_keys.h"
#include "tovrik/presentation/components/tour/themed_showcase.h"
#include "tovrik/presentation/extensions/items_filter_active_count.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/dashboard/home_dashboard.h"
#include "tovrik/presentation/pages/items/items_list_skeleton.h"
#include "tovrik/presentation/dialogs/sheets/actions/edit_item_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/actions/select_items_sheet_action.h"
#include "tovrik/presentation/providers/feature_tour_providers.h"
#include "tovrik/presentation/providers/items_filter_providers.h"
#include "tovrik/presentation/providers/selected_item.h"
#include "tovrik/presentation/utils/page_scroll_area.h"
#include "tovrik/presentation/utils/screen_size_utils.h"
#include "tovrik_ui/components/feedback/c_loading_indicator.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QBoxLayout>
#include <QScrollArea>

namespace tovrik {

using namespace tovrik_ui;

namespace {

constexpr int listSkeletonCards = 6, gridSkeletonCards = 8;
// The grid's chips row keeps this much space above and below it; with no chips the header keeps
// the space above.
constexpr int gridChipsGap = 8;
// Below the wide screen's last row of tiles or its nothing-found view.
constexpr int gridEndGap = 16;

// The count is left out while only the first page of the list has been read.
QWidget *searchResultsHeader(std::optional<int> count)
{
    auto *header = TextSpanView::plain(
        localised([count](const Translations &t) {
            return count ? t.searchResults() + QStringLiteral(" (") + QString::number(*count) + QStringLiteral("):")
                         : t.searchResults() + u':';
        }),
        [](const CustomColorScheme &s) { return s.textStyles.bold16Primary(); });
    header->setObjectName(QStringLiteral("searchResults"));
    return header;
}

// The room the body's scrolling content keeps free at its end: the narrow list's floating create
// button stands over it.
int endRoomBelow(ItemCardsView::Mode mode)
{
    return mode == ItemCardsView::Mode::list ? AnimatedFloatingActionButton::clearance : gridEndGap;
}

// The nothing-found view at the height it takes, scrolling where the body is lower, so that it
// ends clear of the create button and of the window's edge.
QWidget *nothingFoundArea(QWidget *empty, ItemCardsView::Mode mode)
{
    QScrollArea *area = pageScrollArea();
    area->setObjectName(QStringLiteral("nothingFoundArea"));
    setPageScrollContent(area, Column{empty, stretch()}.margins(0, 0, 0, endRoomBelow(mode)).widget());
    return area;
}

QWidget *failedView()
{
    // The stream failed: the spinner stays until it delivers a list again.
    auto *spinner = new CLoadingIndicator(CLoadingIndicatorSize::large);
    spinner->setObjectName(QStringLiteral("itemsFailed"));
    return Column{centred(spinner)}.widget();
}

} // namespace

ItemsBodyContent::ItemsBodyContent(ItemCardsView::Mode mode, QWidget *parent) : QWidget(parent), m_mode(mode)
{
    // The state, the cards and the dashboard share the height as the body changes at run time.
    if (mode == ItemCardsView::Mode::grid) {
        // The grid's own chips, once the list has arrived.
        auto *chips = new ActiveFiltersRow;
        chips->setGapBelow(gridChipsGap);
        m_chips = chips;
        m_chips->hide();
    }
    m_cards = new ItemCardsView({.mode = mode,
                                 .onTap = [this](const ItemWithLabels &item) { openItem(item); },
                                 .onLongPress = [this](const ItemWithLabels &item) { openEditingFlow(item); },
                                 .endRoom = endRoomBelow(mode)});
    m_cards->setObjectName(QStringLiteral("itemCards"));
    connect(m_cards, &ItemCardsView::placed, this, [this] {
        if (m_tourMark)
            placeTourMark();
    });
    m_cards->hide();
    m_state = new ConsumerView([this](ViewRef &ref) { return build(ref); });
    m_column = Column{m_chips, m_state, grow(m_cards)}.margins(0, mode == ItemCardsView::Mode::grid ? gridChipsGap : 0, 0, 0).attachTo(this);
}

QWidget *ItemsBodyContent::stateView() const { return m_state->content(); }

void ItemsBodyContent::showCards(bool shown)
{
    m_column->setStretchFactor(m_state, shown ? 0 : 1);
    m_column->setStretchFactor(m_cards, shown ? 1 : 0);
    if (shown == !m_cards->isHidden())
        return;
    // Shown at the body's width (the layout settles the height next), so the first page is laid
    // out at the width it shows at.
    if (shown)
        m_cards->setGeometry(0, 0, width(), height());
    m_cards->setVisible(shown);
}

void ItemsBodyContent::showDashboard(bool shown)
{
    if (shown && !m_dashboard) {
        m_dashboard = new HomeDashboard;
        m_dashboard->setObjectName(QStringLiteral("homeDashboard"));
        m_column->addWidget(m_dashboard, 1); // only while the list is empty
    } else if (!shown && m_dashboard) {
        // The next dashboard starts again from its defaults.
        m_dashboard->hide();
        m_dashboard->deleteLater();
        m_dashboard = nullptr;
    }
}

QWidget *ItemsBodyContent::build(ViewRef &ref)
{
    m_dashboardDue = ref.watch(showDashboardProvider) && !ref.watch(isInDemoModeProvider);
    showDashboard(m_dashboardDue);
    if (m_dashboardDue) {
        showCards(false);
        m_column->setStretchFactor(m_state, 0);
        m_shownFilter.reset();
        if (m_chips)
            m_chips->hide();
        return new QWidget;
    }

    const ItemsFilter filter = ref.watch(itemsFilterProvider);
    const auto items = ref.watch(filteredItemIdsProvider);
    m_cards->setReader(ref.watch(itemRowsReaderProvider));
    m_cards->setSyncEnabled(ref.watch(localSettingsNProvider.select([](const LocalSettings &s) { return s.isSyncEnabled; })));
    if (m_mode == ItemCardsView::Mode::grid)
        m_cards->setSelectedId(ref.watch(selectedItemProvider));

    if (m_chips)
        m_chips->setVisible(items.hasValue() && !items.hasError());
    if (items.hasError() || !items.hasValue()) {
        showCards(false);
        m_shownFilter.reset(); // the list after the wait is a new one
        if (items.hasError())
            return failedView();
        auto *skeleton = new ItemsListSkeleton(m_mode == ItemCardsView::Mode::grid ? gridSkeletonCards : listSkeletonCards);
        skeleton->setObjectName(QStringLiteral("itemsSkeleton"));
        return skeleton;
    }

    const QStringList list = items.valueOrNull()->ids;
    const bool complete = items.valueOrNull()->complete;
    QWidget *header = searchResultsHeader(complete ? std::optional<int>(int(list.size())) : std::nullopt);
    const int belowHeader = m_mode == ItemCardsView::Mode::grid ? 12 : 8;
    const std::function<void()> readWholeList = items.valueOrNull()->readWholeList;
    if (list.isEmpty()) {
        showCards(false);
        m_cards->setIds({}, true);
        if (readWholeList)
            readWholeList();
        const bool active = activeCount(filter) > 0 || !filter.searchQuery.value_or(QString()).isEmpty();
        std::function<void()> clear;
        if (active)
            clear = [this] { ProviderScope::of(this).notifier(itemsFilterProvider).setState(ItemsFilter{}); };
        auto *empty = new NothinFound(localised(&Translations::notItemsFoundForThisSearchAndFilters), KNothingFoundSize::large, clear);
        empty->setObjectName(QStringLiteral("nothingFound"));
        m_shownFilter.reset();
        return Column{header, gap(belowHeader), grow(nothingFoundArea(empty, m_mode))}.widget();
    }
    const bool newList = !m_shownFilter || *m_shownFilter != filter;
    m_shownFilter = filter;
    showCards(true);
    // Every reading of the ids reaches the cards (the rows in view are read again); a rebuild for
    // another reason (the selection, the sync switch) keeps them as they are.
    const quint64 reading = items.valueOrNull()->serial;
    if (newList || reading != m_shownReading) {
        m_cards->setIds(list, newList, items.valueOrNull()->rows);
        // The rest of a first page's list is read once the page is painted.
        if (readWholeList)
            m_cards->afterNextPaint(readWholeList);
    }
    m_shownReading = reading;
    placeTourMark();
    return Column{header, gap(belowHeader)}.widget();
}

void ItemsBodyContent::placeTourMark()
{
    // The first card is the tour's "edit anytime" target: a mark over it that takes no input.
    if (!m_tourMark) {
        auto *mark = new QWidget;
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *target = new ThemedShowcase(ShowcaseKeys::itemCard(), localised(&Translations::tourEditTitle),
                                          localised(&Translations::tourEditDescription), mark);
        target->setAttribute(Qt::WA_TransparentForMouseEvents);
        target->setParent(m_cards->viewport());
        m_tourMark = target;
    }
    const bool any = m_cards->count() > 0 && m_cards->cardAt(0);
    if (any)
        m_tourMark->setGeometry(m_cards->cardRect(0));
    m_tourMark->setVisible(any);
    m_tourMark->raise();
}

void ItemsBodyContent::openItem(const ItemWithLabels &item)
{
    foundation::ProviderContainer &container = ProviderScope::of(this);
    if (m_mode == ItemCardsView::Mode::grid
        && DesktopScaffold::detailPanelStands(ScreenSizeUtils::windowWidth(this), container.read(showDashboardProvider))) {
        container.notifier(selectedItemProvider).toggle(item.item.id);
        return;
    }
    EditItemSheetAction(this, item.item.id).show();
}

void ItemsBodyContent::openEditingFlow(const ItemWithLabels &item)
{
    // The items editing flow over the screen's filter, with the pressed item chosen.
    SelectItemsSheetAction(this, ProviderScope::of(this).read(itemsFilterProvider), {item.item.id}, true).show();
}

ItemListContent::ItemListContent(QWidget *parent) : ItemsBodyContent(ItemCardsView::Mode::list, parent) {}

DesktopItemGridContent::DesktopItemGridContent(QWidget *parent) : ItemsBodyContent(ItemCardsView::Mode::grid, parent) {}

} // namespace tovrik
