/*
 * Checks that the window cuts nothing off the items screen and that floating or growing parts
 * leave their neighbours alone. One test takes a single page through a search without hits, the
 * full list and the dashboard, scrolls each to its end and compares rectangles in window
 * coordinates. The other fixes a signed-in state and an organisation through extra overrides, then
 * changes the organisation's name and the language while the page stands. Both rest on the
 * fixture's list and on time moved by advance().
 */
#include "items_screen_fixture.h"

#include "support/event_loop.h"
#include "tovrik/application/services/organization_state_providers.h"
#include "tovrik/application/services/sync_state_n.h"
#include "tovrik/presentation/components/buttons/animated_floating_action_button.h"
#include "tovrik/presentation/components/organizations/organization_selector_faces.h"
#include "tovrik/presentation/components/organizations/organization_selectors.h"
#include "tovrik/presentation/components/searching/nothin_found.h"
#include "tovrik/presentation/pages/dashboard/home_dashboard.h"
#include "tovrik/presentation/pages/dashboard/masonry_grid.h"
#include "tovrik/presentation/pages/items/item_cards_view.h"
#include "tovrik/presentation/pages/items/items_page.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QScrollArea>
#include <QScrollBar>

using namespace layouttest;
using namespace tovrik;

namespace {

// `widget`'s rectangle in its window.
QRect inWindow(const QWidget *widget) { return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()); }

// Scrolls `area` to its end.
void scrollToEnd(QAbstractScrollArea *area) { area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum()); }

// The create button on screen (none on the wide layout).
QWidget *createButton(QWidget *page)
{
    auto *fab = page->findChild<AnimatedFloatingActionButton *>("createFab");
    // Null stands for "no button on screen", and the checks for covering are skipped on it.
    return fab && fab->isVisible() ? fab : nullptr;
}

// A search that finds nothing: the nothing-found view's "Clear Filters" button is whole (its
// scrolling area cuts none of it), off the window's edge and, on the narrow layout, clear of the
// floating create button once its area is scrolled to the end; the same for the end of the list
// and of the dashboard.
struct RoomCase {
    int width, height;
    // Null when the case takes no picture.
    const char *shot;
};

class ItemsScreenRoom : public ItemsScreenTest, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(ItemsScreenRoom, TheCreateButtonCoversNothingAndTheWindowCutsNothing)
{
    const RoomCase c = GetParam();
    // The query matches no item name, which brings up the view with the clear button.
    start(LocalSettings{.itemsFilter = ItemsFilter{.searchQuery = QStringLiteral("zzz")}});
    auto *page = mount(new ItemsPage, c.width, c.height);
    advance(1000);
    QWidget *fab = createButton(page);
    EXPECT_EQ(fab != nullptr, c.width < 768);

    auto *clear = shown<tovrik_ui::CButton>(page, QStringLiteral("clearFilters"));
    ASSERT_NE(clear, nullptr);
    // Scrolls every area between the button and the page, however deeply nested, since any of them
    // could hide part of it.
    for (QWidget *w = clear->parentWidget(); w != page; w = w->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(w))
            scrollToEnd(area);
    settle();
    // The visible region is clipped by the parents, so it equals the button's own rectangle only
    // if nothing is cut.
    EXPECT_EQ(clear->visibleRegion().boundingRect(), clear->rect()) << "cut";
    // At least 8 pixels stay free below: in a window 720 high the button's last row is at 712 or
    // above.
    EXPECT_LE(inWindow(clear).bottom(), page->height() - 8) << "at the window's edge";
    if (fab) {
        EXPECT_FALSE(inWindow(clear).intersects(inWindow(fab))) << "covered";
    }
    if (c.shot)
        shoot(QLatin1String(c.shot));

    // The end of the list.
    filter().setState(ItemsFilter{.showAll = true});
    advance(1000);
    ItemCardsView *cards = nullptr;
    for (auto *view : page->findChildren<ItemCardsView *>())
        if (view->isVisible())
            cards = view;
    ASSERT_NE(cards, nullptr);
    // The cards are measured as they come into view: the end moves until all are.
    for (int i = 0; i < 3; ++i) {
        scrollToEnd(cards);
        advance(300);
    }
    // Asked for after the scrolling, as the last card's place is final only then.
    const int last = int(cards->count()) - 1;
    ASSERT_NE(cards->cardAt(last), nullptr);
    const QRect lastCard = inWindow(cards->cardAt(last));
    EXPECT_LE(lastCard.bottom(), inWindow(cards->viewport()).bottom());
    if (fab) {
        EXPECT_FALSE(lastCard.intersects(inWindow(fab))) << "the last card is covered";
    }

    // The end of the dashboard.
    filter().setState(ItemsFilter{});
    advance(1000);
    auto *dashboard = shown<HomeDashboard>(page, QStringLiteral("homeDashboard"));
    ASSERT_NE(dashboard, nullptr);
    scrollToEnd(dashboard->scrollArea());
    advance(300);
    // Starts as a null rectangle, which a union ignores, so the first section sets the bounds.
    // Sections without height show nothing and are left out.
    QRect sections;
    for (QWidget *section : dashboard->grid()->sections())
        if (section->height() > 0)
            sections |= inWindow(section);
    EXPECT_LE(sections.bottom(), inWindow(dashboard->scrollArea()->viewport()).bottom());
    if (fab) {
        // Stricter than for the list: the sections must end above the button, not just miss it
        // sideways.
        EXPECT_LT(sections.bottom(), inWindow(fab).top()) << "the last section is covered";
    }
}

// The low 420 window leaves the least room and 760 lies just inside the narrow layout. Height is
// part of the name because 420 occurs twice.
INSTANTIATE_TEST_SUITE_P(Windows, ItemsScreenRoom,
                         ::testing::Values(RoomCase{420, 720, nullptr}, RoomCase{420, 520, nullptr}, RoomCase{760, 720, "clear-filters-760"},
                                           RoomCase{1280, 720, "clear-filters-1280"}),
                         [](const ::testing::TestParamInfo<RoomCase> &info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// A synced account's active organisation, fixed.
class SyncedState final : public SyncStateN {
public:
    foundation::AsyncValue<SyncState> build(foundation::Ref &) override
    {
        // The value is there from the first build, with no loading state to wait for.
        return foundation::AsyncValue<SyncState>::data(SyncStateSynced{"u1", {}});
    }
};
// Reads the name through a shared pointer on each build, so the test can change it and have the
// provider build again.
class ActiveOrganization final : public ActiveOrganizationNotifier {
public:
    explicit ActiveOrganization(std::shared_ptr<QString> name) : m_name(std::move(name)) {}
    foundation::AsyncValue<std::optional<Organization>> build(foundation::Ref &) override
    {
        Organization organization;
        organization.id = QStringLiteral("org-r");
        organization.name = *m_name;
        return foundation::AsyncValue<std::optional<Organization>>::data(organization);
    }

private:
    std::shared_ptr<QString> m_name;
};

// The narrow top bar's organisation selector keeps to its width for the window (a name longer than
// that is cut) and never squeezes the title, in English and in Czech.
TEST_F(ItemsScreenTest, TheTopBarSelectorKeepsToItsWidthAndLeavesTheTitleWhole)
{
    auto shownName = std::make_shared<QString>(QStringLiteral("Riverside School"));
    // The Czech texts are loaded and waited for up front, before the loop asks for them.
    testsupport::await(AppLocale(AppLocale::cs).build());
    start({}, {syncStateNProvider.overrideWith([] { return std::make_unique<SyncedState>(); }),
               activeOrganizationProvider.overrideWith([shownName] { return std::make_unique<ActiveOrganization>(shownName); })});
    auto *page = mount(new ItemsPage, 420, 720);
    advance(700);
    const auto selector = [&] { return page->findChild<OrganizationSelector *>(); };
    // Finds the title by its text in the given language, so a title left in the other language
    // comes back as null.
    const auto title = [&](AppLocale::Value locale) {
        const QString items = testsupport::appTexts(locale).as<Translations>()->items();
        for (auto *text : page->findChildren<tovrik_ui::TextSpanView *>())
            if (text->isVisible() && text->plainText() == items)
                return text;
        // The cast gives both returns the same type, which the lambda's deduced return type needs.
        return static_cast<tovrik_ui::TextSpanView *>(nullptr);
    };
    const struct {
        AppLocale::Value locale;
        const char *shot;
    } languages[] = {{AppLocale::en, "topbar-selector-420"}, {AppLocale::cs, "topbar-selector-420-czech"}};
    for (const auto &language : languages) {
        SCOPED_TRACE(language.shot);
        setTexts(testsupport::appTexts(language.locale));
        for (const QString &name : {QStringLiteral("Riverside School"), QStringLiteral("Riverside School of Arts and Sciences, Upper Campus")}) {
            *shownName = name;
            // The name is written first, because the rebuild that this causes reads it.
            container().invalidate(activeOrganizationProvider);
            advance(300);
            ASSERT_NE(selector(), nullptr);
            EXPECT_LE(selector()->width(), organizationSelectorMaxWidth(420));
            ASSERT_NE(title(language.locale), nullptr);
            // A width below the size hint would mean that the selector had taken room from the
            // text.
            EXPECT_GE(title(language.locale)->width(), title(language.locale)->sizeHint().width()) << "the title is squeezed";
            // One picture for each language, with the short name.
            if (name == QLatin1String("Riverside School"))
                shoot(QLatin1String(language.shot));
        }
    }
}

} // namespace
