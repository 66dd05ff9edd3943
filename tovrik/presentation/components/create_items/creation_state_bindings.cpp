/*
 * Connects form widgets to the creation state so that each shows it and writes to it. The three
 * selector functions follow one pattern: make the view with an empty state and callbacks that
 * share a handle, fill the handle, then bind a refresh that runs once and again on each change.
 * Their callbacks find the container through the view at the moment they fire. bindText instead
 * works on an input the caller has made, and compares texts so that an edit coming back from the
 * state leaves the field alone.
 */
#include "tovrik/presentation/components/create_items/creation_state_bindings.h"

#include "tovrik/application/use_cases/settings/update_show_shared_instance_type_view.h"
#include "tovrik/application/use_cases/settings/update_show_unique_instance_type_view.h"
#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/application/use_cases/settings/settings_use_case_providers.h"
#include "tovrik/presentation/components/create_items/creation_type_selector.h"
#include "tovrik/presentation/components/create_items/id_marking_section.h"
#include "tovrik/presentation/components/create_items/instances_type_selector.h"
#include "tovrik/presentation/providers/item_creation_state_notifier.h"
#include "tovrik/presentation/providers/item_creation_ui_state.h"
#include "tovrik/presentation/router/app_route.h"
#include "tovrik/presentation/router/app_router.h"
#include "tovrik/presentation/router/router_provider.h"
#include "tovrik_ui/components/inputs/c_text_input.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/provider_scope.h"

#include <QPointer>

#include <memory>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// The view a binding's callbacks act for, known once it is made.
using ViewHandle = std::shared_ptr<QPointer<QWidget>>;

// Needs a filled handle with a living view, since the container is looked up from that widget.
ItemCreationStateNotifier &creationState(const ViewHandle &view) { return ProviderScope::of(view->data()).notifier(itemCreationStateProvider); }

std::optional<UiText> textOf(const std::optional<QString> &text)
{
    return text ? std::optional<UiText>(UiText(*text)) : std::nullopt;
}

// The choices, codes and count come from the creation state, the accent colour and messages from
// the UI state. The section that shows them must therefore follow both providers.
IdMarkingState markingStateOf(const ItemCreationState &state, const ItemCreationUIStateData &ui)
{
    return {.creationType = state.itemCreationType,
            .instancesType = state.itemInstancesType,
            .itemIds = state.itemIds,
            .generatedItemIds = state.generatedItemIds,
            .count = state.count,
            .accentColor = ui.accentColor,
            .extraLabelPart = ui.extraLabelPart,
            .uniquenessError = textOf(ui.uniquenessError),
            .duplicatesError = textOf(ui.duplicatesError),
            .takenRestoredCodeNote = textOf(ui.takenRestoredCodeNote)};
}

// Scanning of one code, from the view's router.
ScanCodes scanFrom(const ViewHandle &view)
{
    return [view](std::function<void(const QStringList &)> onScanned) {
        // The router is looked up when a scan is asked for, not when the callback is made, as the
        // view has no known scope at that time. Once the view is gone the request is dropped.
        if (*view)
            ProviderScope::of(view->data()).read(routerProvider)->push(ScanningRoute(std::move(onScanned)));
    };
}

struct ModePair {
    InstancesTypeViewMode shared;
    InstancesTypeViewMode unique;
    // Makes two picks of the settings comparable, so a selection can tell whether either mode has
    // changed.
    bool operator==(const ModePair &) const = default;
};

ModePair modesOf(const LocalSettings &settings) { return {settings.showSharedInstanceTypeView, settings.showUniqueInstanceTypeView}; }

} // namespace

IdMarkingSection *CreationStateBindings::idMarkingSection()
{
    // The callbacks are constructor arguments and so exist before the view does. They share this
    // handle, which is still empty then, and see the view as soon as it is stored below; a copied
    // plain pointer would stay null.
    const auto view = std::make_shared<QPointer<QWidget>>();
    // The empty state is only a placeholder until the first refresh of the binding replaces it.
    auto *section = new IdMarkingSection({}, {.updateFirstItemId = [view](const QString &code) { creationState(view).updateFirstItemId(code); },
                                              .updateItemIdAtIndex = [view](const QString &code,
                                                                            int index) { creationState(view).updateItemIdAtIndex(code, index); },
                                              .updateCount = [view](int count) { creationState(view).updateCount(count); },
                                              .scan = scanFrom(view)});
    *view = section;
    ConsumerView::bind(section, [section](ViewRef &ref) {
        // The init capture refers to the container itself, not to a local variable, so the
        // listeners can go on using it after the binding function has returned.
        const auto refresh = [section, &container = ref.container()] {
            section->setState(markingStateOf(container.read(itemCreationStateProvider), container.read(itemCreationUIStateProvider)));
        };
        // Fills the section by hand once, as the listeners below are there for later changes.
        refresh();
        ref.listen(itemCreationStateProvider, [refresh](const ItemCreationState &) { refresh(); });
        ref.listen(itemCreationUIStateProvider, [refresh](const ItemCreationUIStateData &) { refresh(); });
    });
    return section;
}

CreationTypeSelector *CreationStateBindings::creationTypeSelector()
{
    const auto view = std::make_shared<QPointer<QWidget>>();
    auto *selector = new CreationTypeSelector({}, [view](ItemCreationType type) { creationState(view).updateItemCreationType(type); });
    *view = selector;
    ConsumerView::bind(selector, [selector](ViewRef &ref) {
        const auto refresh = [selector, &container = ref.container()] {
            // The name and the accent colour are taken from the UI state and the type from the
            // creation state, so the selector listens to both.
            const ItemCreationUIStateData ui = container.read(itemCreationUIStateProvider);
            selector->setState({.creationType = container.read(itemCreationStateProvider).itemCreationType,
                                .name = ui.name,
                                .accentColor = ui.accentColor});
        };
        refresh();
        ref.listen(itemCreationStateProvider, [refresh](const ItemCreationState &) { refresh(); });
        ref.listen(itemCreationUIStateProvider, [refresh](const ItemCreationUIStateData &) { refresh(); });
    });
    return selector;
}

InstancesTypeSelector *CreationStateBindings::instancesTypeSelector()
{
    const auto view = std::make_shared<QPointer<QWidget>>();
    auto *selector = new InstancesTypeSelector(
        {}, {.onSelected = [view](ItemInstancesType type) { creationState(view).updateItemInstancesType(type); },
             .onSharedModeChanged = [view](InstancesTypeViewMode mode) {
                 // The mode goes to the stored settings and not to the creation state, and comes
                 // back to the selector through the settings listener below.
                 ProviderScope::of(view->data()).read(updateShowSharedInstanceTypeViewProvider)->call(mode);
             },
             .onUniqueModeChanged = [view](InstancesTypeViewMode mode) {
                 ProviderScope::of(view->data()).read(updateShowUniqueInstanceTypeViewProvider)->call(mode);
             }});
    *view = selector;
    ConsumerView::bind(selector, [selector](ViewRef &ref) {
        const auto refresh = [selector, &container = ref.container()] {
            const ModePair modes = modesOf(container.read(localSettingsNProvider));
            selector->setState({.instancesType = container.read(itemCreationStateProvider).itemInstancesType,
                                .sharedMode = modes.shared,
                                .uniqueMode = modes.unique});
        };
        refresh();
        ref.listen(itemCreationStateProvider, [refresh](const ItemCreationState &) { refresh(); });
        // Listens to the pair of modes instead of the whole settings, so a change to some other
        // setting leaves the pair equal and needs no refresh.
        ref.listen(localSettingsNProvider.select(modesOf), [refresh](const ModePair &) { refresh(); });
    });
    return selector;
}

// Takes over the input's text and its onChanged handler, so a handler set by the caller before the
// binding runs is replaced. `read` and `write` are plain function pointers and cannot capture
// anything.
void CreationStateBindings::bindText(CTextInput *input, ReadText read, WriteText write, std::function<void()> changed)
{
    ConsumerView::bind(input, [input, read, write, changed](ViewRef &ref) {
        foundation::ProviderContainer &container = ref.container();
        // Set before the new onChanged is installed, so this first fill cannot reach `write`.
        input->setText(read(container.read(itemCreationStateProvider)));
        // Works on a copy of the present options and changes one member, which keeps all the
        // others as the caller set them.
        CTextInputOptions options = input->options();
        options.onChanged = [&container, write](const QString &text) { write(container.notifier(itemCreationStateProvider), text); };
        input->setOptions(std::move(options));
        ref.listen(itemCreationStateProvider.select(read), [input, changed](const QString &text) {
            // When the user types "Box", `write` stores "Box" and the listener gets "Box", which
            // the field already shows, so it is not set again. A reset to an empty text differs
            // and is put in. `changed` runs in both cases, and after the field has its new text.
            if (input->text() != text)
                input->setText(text);
            if (changed)
                changed();
        });
    });
}

ItemInstancesType CreationStateBindings::watchInstancesType(ViewRef &ref)
{
    // Narrowed to this one value, so that a view watching it need not be built again for a change
    // of name, codes or count.
    return ref.watch(itemCreationStateProvider.select([](const ItemCreationState &s) { return s.itemInstancesType; }));
}

void CreationStateBindings::updateItemInstancesType(foundation::ProviderContainer &container, ItemInstancesType type)
{
    container.notifier(itemCreationStateProvider).updateItemInstancesType(type);
}

} // namespace tovrik
