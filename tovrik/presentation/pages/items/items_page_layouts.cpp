#include "tovrik/presentation/pages/items/items_page_layouts.h"

#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/presentation/components/buttons/animated_floating_action_button.h"
#include "tovrik/presentation/components/layout/desktop_top_bar.h"
#include "tovrik/presentation/components/navigation/bottom_navigation.h"
#include "tovrik/presentation/components/searching/nothin_found.h"
#include "tovrik/presentation/components/tour/showcase_keys.h"
#include "tovrik/presentation/components/tour/themed_showcase.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/items/items_basic_list.h"
#include "tovrik/presentation/providers/items_filter_providers.h"
#include "tovrik/application/services/organization_state_providers.h"
#include "tovrik_ui/components/navigation/c_app_bar.h"
#include "tovrik_ui/screen/async_value_view.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QEvent>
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

QWidget *itemsOrEmpty(const QList<ItemWithLabels> &items, ViewRef &ref)
{
    if (items.isEmpty()) {
        const ItemsFilter filter = ref.watch(itemsFilterProvider);
        const int active = ref.watch(activeFilterCountProvider);
        if (active > 0 || !filter.searchQuery.value_or(QString()).isEmpty()) {
            QWidget *view = ref.view();
            std::function<void()> clear;
            if (active > 0)
                clear = [view] { ProviderScope::of(view).notifier(itemsFilterProvider).setState(ItemsFilter()); };
            auto *box = new QWidget;
            auto *centred = new QVBoxLayout(box);
            centred->addStretch(1);
            auto *nothing = new NothinFound(localised(&Translations::notItemsFoundForThisSearchAndFilters), KNothingFoundSize::large, clear);
            nothing->setObjectName(QStringLiteral("nothingFound"));
            centred->addWidget(nothing);
            centred->addStretch(2);
            return box;
        }
        auto *empty = TextSpanView::plain(localised(&Translations::noItems),
                                          [](const CustomColorScheme &s) { return s.textStyles.regular16Secondary(); });
        empty->setAlignment(Qt::AlignCenter);
        empty->setObjectName(QStringLiteral("noItems"));
        return empty;
    }
    const auto labels = ref.watch(watchLabelsCallProvider(std::nullopt));
    auto *list = new ItemsBasicList;
    list->setObjectName(QStringLiteral("itemsList"));
    list->setRows(ItemsBasicList::rowsOf(items, labels.valueOrNull().value_or(QList<Label>())));
    FloatingPlacer::place(list, tourMark(ShowcaseKeys::itemCard(), localised(&Translations::tourEditTitle), localised(&Translations::tourEditDescription)),
                          [](const QSize &host) { return QRect(0, 0, host.width(), ItemsBasicList::rowHeight); });
    return list;
}

} // namespace

namespace items_page {

QWidget *itemsBody()
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("itemsBody"));
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(asyncValueView<QList<ItemWithLabels>>(filteredItemsProvider, itemsOrEmpty));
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
    column->addWidget(new CAppBar({.title = localised(&Translations::items)}));
    QWidget *body = itemsBody();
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
    column->addWidget(new DesktopTopBar(std::move(onCreate)));
    column->addWidget(itemsBody(), 1);
    return layout;
}

} // namespace items_page

} // namespace tovrik
