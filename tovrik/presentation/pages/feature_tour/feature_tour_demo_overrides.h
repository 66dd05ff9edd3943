#pragma once

#include "foundation/providers/provider_override.h"

#include <vector>

namespace tovrik {

// The overrides of the feature tour's nested scope: in demo mode the organisation counts as valid
// and the item lists and single items come from the demo data set; otherwise the normal answers.
std::vector<foundation::ProviderOverride> featureTourDemoOverrides();

} // namespace tovrik
