/*
 * Builds the form's three choice blocks and ties each of them to the providers in both directions.
 * A snapshot function per view reads the providers into that view's state struct; boundView makes
 * the view from the first snapshot and hands it a fresh one after every change. What the user
 * picks goes the other way, through the creation state's notifier or, for the show-more modes,
 * through a settings use case. The callbacks here do not touch their view: the new value reaches
 * it as a provider change.
 */
#include "tovrik/presentation/components/create_items/creation_choice_sections.h"

#include "tovrik/application/use_cases/settings/update_show_shared_instance_type_view.h"
#include "tovrik/application/use_cases/settings/update_show_unique_instance_type_view.h"
#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/application/use_cases/settings/settings_use_case_providers.h"
#include "tovrik/presentation/components/create_items/creation_type_selector.h"
#include "tovrik/presentation/components/create_items/id_marking_section.h"
#include "tovrik/presentation/components/create_items/instances_type_selector.h"
#include "tovrik/presentation/providers/item_creation_state_notifier.h"
#include "tovrik/presentation/providers/item_creation_ui_state.h"
#include "tovrik/presentation/router/app_router.h"
#include "tovrik/presentation/router/router_provider.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/layout/layout_box.h"

#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

namespace {

using Container = foundation::ProviderContainer;

// The type and the name come from the creation state (the name from its item draft), the accent
// colour from the UI state, so a change of either provider can alter this snapshot.
CreationTypeSelectorState typeStateOf(Container &container)
{
    const ItemCreationState state = container.read(itemCreationStateProvider);
    return {state.itemCreationType, state.itemDraft.name, container.read(itemCreationUIStateProvider).accentColor};
}

InstancesTypeSelectorState instancesStateOf(Container &container)
{
    // Joins the marking way from the creation state with the two card modes from the stored
    // settings.
    const LocalSettings settings = container.read(localSettingsNProvider);
    return {container.read(itemCreationStateProvider).itemInstancesType, settings.showSharedInstanceTypeView, settings.showUniqueInstanceTypeView};
}

IdMarkingState markingStateOf(Container &container)
{
    const ItemCreationState state = container.read(itemCreationStateProvider);
    const ItemCreationUIStateData ui = container.read(itemCreationUIStateProvider);
    // Keeps an absent message absent instead of turning it into an empty text, so the view can
    // tell "no error" from an error.
    const auto fixed = [](const std::optional<QString> &text) { return text ? std::optional<UiText>(UiText(*text)) : std::nullopt; };
    // The values are matched by position, so their order must stay that of the members of
    // IdMarkingState.
    return {state.itemCreationType,   state.itemInstancesType, state.itemIds,     state.generatedItemIds, state.count,
            ui.accentColor,           UiText(ui.extraLabelPart), fixed(ui.uniquenessError), fixed(ui.duplicatesError),
            fixed(ui.takenRestoredCodeNote)};
}

// A view made on first show and kept in step with the state afterwards (`follow` gets the view
// and the container on every change of the creation state or the settings).
template <typename View, typename Make, typename Follow>
QWidget *boundView(Make make, Follow follow)
{
    // The host is returned at once, while the view inside it has to wait for the binding, because
    // its state and callbacks need the container that only the binding supplies.
    auto *host = new QWidget;
    // The view is made when the host is bound (once: the binding listens and watches nothing).
    ConsumerView::bind(host, [host, make = std::move(make), follow = std::move(follow)](ViewRef &ref) {
        // The listeners below keep this reference after the lambda has returned. It refers to the
        // container itself and not to a local copy, so it stays valid for as long as the container
        // lives.
        Container &container = ref.container();
        // Turns null when the view is deleted, which the listeners check before they use it.
        const QPointer<View> view = make(container);
        Column{view.data()}.attachTo(host);
        // Takes any value type, so one function serves three providers. The value passed in is
        // ignored, as `follow` reads a whole new snapshot from the container.
        const auto followState = [view, follow, &container](const auto &) {
            if (view)
                follow(view.data(), container);
        };
        // All three listeners run the same refresh for each kind of view. The type selector
        // therefore also gets a new snapshot on a settings change, although its snapshot holds no
        // setting.
        ref.listen(itemCreationStateProvider, followState);
        ref.listen(itemCreationUIStateProvider, followState);
        ref.listen(localSettingsNProvider, followState);
    });
    return host;
}

// Scanning one code: the scanning screen hands back what it read.
void scanCodes(Container *container, std::function<void(const QStringList &)> onScanned)
{
    // Without a router no screen is opened and `onScanned` is dropped without being called.
    if (const AppRouterPtr router = container->read(routerProvider))
        router->push(ScanningRoute(std::move(onScanned)));
}

} // namespace

QList<QWidget *> creationChoiceSections()
{
    QWidget *type = boundView<CreationTypeSelector>(
        [](Container &container) {
            // The callback outlives this call, so it keeps a copy of the pointer rather than a
            // reference to the parameter.
            Container *c = &container;
            return new CreationTypeSelector(typeStateOf(container),
                                            [c](ItemCreationType type) { c->notifier(itemCreationStateProvider).updateItemCreationType(type); });
        },
        [](CreationTypeSelector *view, Container &container) { view->setState(typeStateOf(container)); });

    // The piece marking is offered only for several pieces.
    QWidget *instances = new ConsumerView([](ViewRef &ref) -> QWidget * {
        // Watches just the creation type, so typing a name or changing the count does not ask for
        // a new selector here; such changes go through the listeners of boundView. For any other
        // type an empty widget takes the selector's place.
        if (ref.watch(itemCreationStateProvider.select([](const ItemCreationState &s) { return s.itemCreationType; })) != ItemCreationType::multiple)
            return new QWidget;
        return boundView<InstancesTypeSelector>(
            [](Container &container) {
                Container *c = &container;
                InstancesTypeSelectorActions actions;
                actions.onSelected = [c](ItemInstancesType type) { c->notifier(itemCreationStateProvider).updateItemInstancesType(type); };
                // The two modes are stored as settings, not in the creation state. The selector
                // sees the new mode once the settings provider reports it, which is why boundView
                // listens to that provider too.
                actions.onSharedModeChanged = [c](InstancesTypeViewMode mode) { c->read(updateShowSharedInstanceTypeViewProvider)->call(mode); };
                actions.onUniqueModeChanged = [c](InstancesTypeViewMode mode) { c->read(updateShowUniqueInstanceTypeViewProvider)->call(mode); };
                return new InstancesTypeSelector(instancesStateOf(container), std::move(actions));
            },
            [](InstancesTypeSelector *view, Container &container) { view->setState(instancesStateOf(container)); });
    });

    QWidget *codes = boundView<IdMarkingSection>(
        [](Container &container) {
            Container *c = &container;
            IdMarkingActions actions;
            actions.updateFirstItemId = [c](const QString &code) { c->notifier(itemCreationStateProvider).updateFirstItemId(code); };
            actions.updateItemIdAtIndex = [c](const QString &code, int index) {
                c->notifier(itemCreationStateProvider).updateItemIdAtIndex(code, index);
            };
            actions.updateCount = [c](int count) { c->notifier(itemCreationStateProvider).updateCount(count); };
            // The section supplies the receiver of the codes. It is moved through scanCodes into
            // the scanning route, so this side keeps no copy.
            actions.scan = [c](std::function<void(const QStringList &)> onScanned) { scanCodes(c, std::move(onScanned)); };
            return new IdMarkingSection(markingStateOf(container), std::move(actions));
        },
        [](IdMarkingSection *view, Container &container) { view->setState(markingStateOf(container)); });

    return {type, instances, codes};
}

} // namespace tovrik
