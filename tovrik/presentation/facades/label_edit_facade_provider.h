#pragma once

#include "foundation/providers/providers.h"
#include "tovrik/application/facades/feedback_providers.h"
#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/presentation/facades/label_edit_facade.h"

namespace tovrik {

// Made on demand, released when nothing watches it.
extern const foundation::Provider<std::shared_ptr<const LabelEditFacade>> labelEditFacadeProvider;

} // namespace tovrik
