/*
 * Puts together the narrow and the desktop layout of the items screen. Both wrap their items in
 * the same body and switch between items and warning through a view that watches whether the
 * organisation is valid. What floats above the body, the tour's mark in the centre and the create
 * button in the corner, stays outside the column and is positioned by an event filter on the host.
 * The layouts do not create items themselves: they run the callbacks handed to them.
 */
#include "tovrik/presentation/pages/items/items_page_layouts.h"

#include "tovrik/presentation/components/buttons/animated_floating_action_button.h"
#include "tovrik/presentation/components/layout/desktop_top_bar.h"
#include "tovrik/presentation/components/navigation/bottom_navigation.h"
#include "tovrik/presentation/components/filters/active_filters_row.h"
#include "tovrik/presentation/components/searching/items_search_field.h"
#include "tovrik/presentation/components/organizations/organization_selectors.h"
#include "tovrik/presentation/components/tour/showcase_keys.h"
#include "tovrik/presentation/components/tour/showcase_overlay.h"
#include "tovrik/presentation/components/tour/themed_showcase.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/items/desktop_content_area.h"
#include "tovrik/presentation/pages/items/items_body_content.h"
#include "tovrik/presentation/pages/items/items_page_actions.h"
#include "tovrik/presentation/pages/items/items_page_header.h"
#include "tovrik/application/services/organization_state_providers.h"
#include "tovrik_ui/components/navigation/c_app_bar.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QEvent>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// Keeps floating children at places computed from the host's size (the create button in its
// corner, the tour's marks), above the host's laid-out content.
class FloatingPlacer : public QObject {
public:
    using Place = std::function<QRect(const QSize &host)>;

    // The child becomes a child of the host without joining its layout, so the layout neither
    // moves it nor reserves room for it. No geometry is set here; the first one comes with the
    // host's next show, resize or layout request.
    static void place(QWidget *host, QWidget *child, Place where)
    {
        child->setParent(host);
        auto *placer = new FloatingPlacer(host, child, std::move(where));
        host->installEventFilter(placer);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // A resize changes the size that the place is computed from. A show or a layout request
        // may come without a resize, and applying the place again then also brings the child back
        // to the top.
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest)
            apply();
        // The event is only observed. Returning true would keep it from the host, whose own layout
        // needs it.
        return false;
    }

private:
    // The placer belongs to the child, so it goes when the child does, and Qt then drops the event
    // filter. The child in turn belongs to the host, which keeps both raw pointers valid while the
    // placer is in use.
    FloatingPlacer(QWidget *host, QWidget *child, Place where) : QObject(child), m_host(host), m_child(child), m_where(std::move(where)) {}
    void apply()
    {
        m_child->setGeometry(m_where(m_host->size()));
        // Siblings added later would otherwise lie above the child. Where a host has two placers,
        // Qt runs the filter installed last first, so the child placed first ends up on top.
        m_child->raise();
    }

    QWidget *m_host;
    QWidget *m_child;
    Place m_where;
};

// A tour target that shows nothing and takes no input.
ThemedShowcase *tourMark(const ShowcaseKey &key, UiText title, UiText description, qreal radius = ThemedShowcase::defaultRadius)
{
    auto *mark = new QWidget;
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *target = new ThemedShowcase(key, std::move(title), std::move(description), mark, radius);
    target->setAttribute(Qt::WA_TransparentForMouseEvents);
    return target;
}

// The items (valid organisation) or the warning in their place.
QWidget *itemsOrWarning(std::function<QWidget *()> items)
{
    // Takes a function that makes the items rather than a finished widget: the items are built
    // only while the organisation is valid, and a rebuild gets a new widget instead of one already
    // used.
    return new ConsumerView([items](ViewRef &ref) -> QWidget * {
        if (ref.watch(hasValidOrganizationProvider))
            return items();
        return new NoOrganizationWarning;
    });
}

// The mobile header's title: "Items" and the filter indicator; the whole area opens the filter.
QWidget *headerTitle()
{
    QWidget *title = Row{TextSpanView::plain(localised(&Translations::items), [](const CustomColorScheme &s) { return s.textStyles.black24Primary(); }),
                         items_page::filterIndicator(), stretch()}
                         .spacing(8)
                         .widget();
    // The text and the indicator must not take the mouse, since the tap handler sits on the app
    // bar's title area around them.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    return title;
}

} // namespace

namespace items_page {

QWidget *itemsBody(QWidget *content)
{
    QWidget *body = Column{content}.widget();
    body->setObjectName(QStringLiteral("itemsBody"));
    // The mark is a single pixel in the middle of the body: a host of 400 by 600 puts it at 200,
    // 300. It takes no input, so the items beneath it stay usable.
    FloatingPlacer::place(body, tourMark(ShowcaseKeys::tourComplete(), localised(&Translations::tourCompleteTitle),
                                         localised(&Translations::tourCompleteDescription), 24),
                          [](const QSize &host) { return QRect(host.width() / 2, host.height() / 2, 1, 1); });
    return body;
}

QWidget *mobileLayout(std::function<void()> onQuickAdd, std::function<void()> onCreate)
{
    auto *bar = new CAppBar({.titleView = headerTitle(),
                             .actions = {new OrganizationSelector, new ThemedShowcase(ShowcaseKeys::moreMenu(), localised(&Translations::tourMoreMenuTitle),
                                                            localised(&Translations::tourMoreMenuDescription), items_page::optionsMenu())}});
    bar->setObjectName(QStringLiteral("itemsAppBar"));
    // The title area opens the filter; the app bar gives it the tap.
    bar->titleArea()->setOnTap([bar] { ItemsPageActions::openFilter(bar); });

    // Under the search field, the chips of the items filter; a removed one's filter replaces it.
    QWidget *body = itemsBody(Column{new ThemedShowcase(ShowcaseKeys::searchInput(), localised(&Translations::tourSearchTitle),
                                                        localised(&Translations::tourSearchDescription), new ItemsSearchField(CTextInputSize::medium)),
                                     gap(8), new ActiveFiltersRow, gap(8), grow(itemsOrWarning([] { return new ItemListContent; }))}
                                  .margins(16, 0, 16, 0)
                                  .widget());
    // The body grows into the height left between the bar and the bottom navigation. The create
    // button is placed from the body's size, so it sits above the navigation without knowing its
    // height.
    QWidget *layout = Column{bar, grow(body), new BottomNavigation}.widget();
    layout->setObjectName(QStringLiteral("itemsMobileLayout"));

    // The create button floats in the body's bottom right corner, while an organisation is valid.
    auto *fab = new ConsumerView([onQuickAdd, onCreate](ViewRef &ref) -> QWidget * {
        if (!ref.watch(hasValidOrganizationProvider))
            return new QWidget;
        auto *button = new AnimatedFloatingActionButton(onQuickAdd, onCreate);
        button->setObjectName(QStringLiteral("createFab"));
        // The cut-out is a circle around the round button: its bounds grown, half their side round.
        constexpr qreal round = AnimatedFloatingActionButton::size / 2.0 + ShowcaseOverlay::cutOutGrowth;
        return new ThemedShowcase(ShowcaseKeys::fabButton(), localised(&Translations::tourQuickCreateTitle),
                                  localised(&Translations::tourQuickCreateDescription), button, round);
    });
    fab->setAttribute(Qt::WA_TranslucentBackground);
    constexpr int size = AnimatedFloatingActionButton::size, margin = AnimatedFloatingActionButton::margin;
    // Size and margin are both taken off the far edges, as the place is given by its top left
    // corner. With a size of 50 and a margin of 10, say, a host of 400 by 600 would put the button
    // at 340, 540.
    FloatingPlacer::place(body, fab, [](const QSize &host) { return QRect(host.width() - size - margin, host.height() - size - margin, size, size); });
    return layout;
}

QWidget *desktopLayout(std::function<void()> onCreate)
{
    // No floating button is added here: creation goes through the top bar, which is why this
    // layout takes no callback for quick add.
    QWidget *grid = Column{itemsOrWarning([] { return new DesktopItemGridContent; })}.margins(16, 0, 16, 0).widget();
    QWidget *layout = Column{grow(new DesktopContentArea(new DesktopTopBar(std::move(onCreate)), itemsBody(grid)))}.widget();
    layout->setObjectName(QStringLiteral("itemsDesktopLayout"));
    return layout;
}

} // namespace items_page

} // namespace tovrik
