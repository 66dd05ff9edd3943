#pragma once

#include "tovrik/domain/entities/entity_enums.h"

namespace foundation {
class ProviderContainer;
}
namespace tovrik_ui {
class ViewRef;
}

namespace tovrik {

class CreationTypeSelector;
class IdMarkingSection;
class InstancesTypeSelector;

// The create-items form's inputs and selectors bound to the creation state (and the selector's
// card modes to the local settings): each reads the state when first shown, follows its changes
// and writes through the creation state's operations.
namespace CreationStateBindings {

IdMarkingSection *idMarkingSection();
CreationTypeSelector *creationTypeSelector();
InstancesTypeSelector *instancesTypeSelector();

// The creation state's piece-marking way, watched by a view's build.
ItemInstancesType watchInstancesType(tovrik_ui::ViewRef &ref);
void updateItemInstancesType(foundation::ProviderContainer &container, ItemInstancesType type);

} // namespace CreationStateBindings

} // namespace tovrik
