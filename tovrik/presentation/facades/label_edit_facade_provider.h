#pragma once

#include "foundation/providers/providers.h"
#include "tovrik/application/facades/feedback_providers.h"
#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/presentation/facades/label_edit_facade.h"

namespace tovrik {

// Made on demand, released when nothing watches it.
inline const foundation::Provider<std::shared_ptr<const LabelEditFacade>> labelEditFacadeProvider(
    "labelEditFacadeProvider",
    [](foundation::Ref &ref) {
        return std::make_shared<const LabelEditFacade>(ref.watch(createLabelProvider), ref.watch(updateLabelProvider),
                                                       ref.watch(deleteLabelProvider), ref.watch(audioFacadeProvider),
                                                       ref.watch(hapticsFacadeProvider));
    },
    {.dependencies = {createLabelProvider, updateLabelProvider, deleteLabelProvider, audioFacadeProvider, hapticsFacadeProvider}});

} // namespace tovrik
