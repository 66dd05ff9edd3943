#pragma once

#include "tovrik/domain/entities/entity_enums.h"

#include <QString>

#include <functional>

namespace foundation {
class ProviderContainer;
}
namespace tovrik_ui {
class CTextInput;
class ViewRef;
}

namespace tovrik {

class CreationTypeSelector;
class ItemCreationStateNotifier;
struct ItemCreationState;
class IdMarkingSection;
class InstancesTypeSelector;

// The create-items form's inputs and selectors bound to the creation state (and the selector's
// card modes to the local settings): each reads the state when first shown, follows its changes
// and writes through the creation state's operations.
namespace CreationStateBindings {

IdMarkingSection *idMarkingSection();
CreationTypeSelector *creationTypeSelector();
InstancesTypeSelector *instancesTypeSelector();

// Binds a text field to one text of the creation state: once first shown it shows `read` of the
// state, each edit goes to `write`, and a change made elsewhere (a reset, a copied item) replaces
// its text. Typing never does, as it stores the same text first. `changed` runs after each change
// of that text.
using ReadText = QString (*)(const ItemCreationState &);
using WriteText = void (*)(ItemCreationStateNotifier &, const QString &);
void bindText(tovrik_ui::CTextInput *input, ReadText read, WriteText write, std::function<void()> changed = {});

// The creation state's piece-marking way, watched by a view's build.
ItemInstancesType watchInstancesType(tovrik_ui::ViewRef &ref);
void updateItemInstancesType(foundation::ProviderContainer &container, ItemInstancesType type);

} // namespace CreationStateBindings

} // namespace tovrik
