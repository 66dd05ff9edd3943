#include "tovrik/presentation/pages/items/items_page_layouts.h"

#include "tovrik/presentation/components/buttons/animated_floating_action_button.h"
#include "tovrik/presentation/components/layout/desktop_top_bar.h"
#include "tovrik/presentation/components/navigation/bottom_navigation.h"
#include "tovrik/presentation/components/filters/active_filters_row.h"
#include "tovrik/presentation/components/searching/items_search_field.h"
#include "tovrik/presentation/components/organizations/organization_selectors.h"
#include "tovrik/presentation/components/tour/showcase_keys.h"
#include "tovrik/presentation/components/tour/themed_showcase.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/items/desktop_content_area.h"
#include "tovrik/presentation/pages/items/items_body_content.h"
#include "tovrik/presentation/pages/items/items_page_actions.h"
#include "tovrik/presentation/pages/items/items_page_header.h"
#include "tovrik/application/services/organization_state_providers.h"
#include "tovrik_ui/components/navigation/c_app_bar.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// Keeps floating children at places computed from the host's size (the create button in its
// corner, the tour's marks), above the host's laid-out content.
class FloatingPlacer : public QObject {
public:
    using Place = std::function<QRect(const QSize &host)>;

    static void place(QWidget *host, QWidget *child, Place where)
    {
        child->setParent(host);
        auto *placer = new FloatingPlacer(host, child, std::move(where));
        host->installEventFilter(placer);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest)
            apply();
        return false;
    }

private:
    FloatingPlacer(QWidget *host, QWidget *child, Place where) : QObject(child), m_host(host), m_child(child), m_where(std::move(where)) {}
    void apply()
    {
        m_child->setGeometry(m_where(m_host->size()));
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
    return new ConsumerView([items](ViewRef &ref) -> QWidget * {
        if (ref.watch(hasValidOrganizationProvider))
            return items();
        return new NoOrganizationWarning;
    });
}

// The mobile header's title: "Items" and the filter indicator; the whole area opens the filter.
QWidget *headerTitle()
{
    auto *title = new QWidget;
    auto *row = new QHBoxLayout(title);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(TextSpanView::plain(localised(&Translations::items), [](const CustomColorScheme &s) { return s.textStyles.black24Primary(); }));
    row->addWidget(items_page::filterIndicator());
    row->addStretch();
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    return title;
}

} // namespace

namespace items_page {

QWidget *itemsBody(QWidget *content)
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("itemsBody"));
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    FloatingPlacer::place(body, tourMark(ShowcaseKeys::tourComplete(), localised(&Translations::tourCompleteTitle),
                                         localised(&Translations::tourCompleteDescription), 24),
                          [](const QSize &host) { return QRect(host.width() / 2, host.height() / 2, 1, 1); });
    return body;
}

QWidget *mobileLayout(std::function<void()> onQuickAdd, std::function<void()> onCreate)
{
    auto *layout = new QWidget;
    layout->setObjectName(QStringLiteral("itemsMobileLayout"));
    auto *column = new QVBoxLayout(layout);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new CAppBar({.titleView = headerTitle(),
                             .actions = {new OrganizationSelector, new ThemedShowcase(ShowcaseKeys::moreMenu(), localised(&Translations::tourMoreMenuTitle),
                                                            localised(&Translations::tourMoreMenuDescription), items_page::optionsMenu())}});
    bar->setObjectName(QStringLiteral("itemsAppBar"));
    column->addWidget(bar);
    // The title area opens the filter; the app bar gives it the tap.
    bar->titleArea()->setOnTap([bar] { ItemsPageActions::openFilter(bar); });

    auto *content = new QWidget;
    auto *rows = new QVBoxLayout(content);
    rows->setContentsMargins(16, 0, 16, 0);
    rows->setSpacing(0);
    rows->addWidget(new ThemedShowcase(ShowcaseKeys::searchInput(), localised(&Translations::tourSearchTitle),
                                       localised(&Translations::tourSearchDescription), new ItemsSearchField(CTextInputSize::medium)));
    rows->addSpacing(8);
    // The chips of the items filter; a removed one's filter replaces it.
    rows->addWidget(new ActiveFiltersRow);
    rows->addSpacing(8);
    rows->addWidget(itemsOrWarning([] { return new ItemListContent; }), 1);
    QWidget *body = itemsBody(content);
    column->addWidget(body, 1);
    column->addWidget(new BottomNavigation);

    // The create button floats 16 from the body's right and bottom edges, while an organisation is valid.
    auto *fab = new ConsumerView([onQuickAdd, onCreate](ViewRef &ref) -> QWidget * {
        if (!ref.watch(hasValidOrganizationProvider))
            return new QWidget;
        auto *button = new AnimatedFloatingActionButton(onQuickAdd, onCreate);
        button->setObjectName(QStringLiteral("createFab"));
        return new ThemedShowcase(ShowcaseKeys::fabButton(), localised(&Translations::tourQuickCreateTitle),
                                  localised(&Translations::tourQuickCreateDescription), button);
    });
    fab->setAttribute(Qt::WA_TranslucentBackground);
    constexpr int size = AnimatedFloatingActionButton::size;
    FloatingPlacer::place(body, fab, [](const QSize &host) { return QRect(host.width() - size - 16, host.height() - size - 16, size, size); });
    return layout;
}

QWidget *desktopLayout(std::function<void()> onCreate)
{
    auto *layout = new QWidget;
    layout->setObjectName(QStringLiteral("itemsDesktopLayout"));
    auto *column = new QVBoxLayout(layout);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *grid = new QWidget;
    auto *padding = new QVBoxLayout(grid);
    padding->setContentsMargins(16, 0, 16, 0);
    padding->addWidget(itemsOrWarning([] { return new DesktopItemGridContent; }));
    column->addWidget(new DesktopContentArea(new DesktopTopBar(std::move(onCreate)), itemsBody(grid)), 1);
    return layout;
}

} // namespace items_page

} // namespace tovrik
