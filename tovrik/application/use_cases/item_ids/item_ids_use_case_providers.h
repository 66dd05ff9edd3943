/*
 * Declares the providers of the two item code generators, which are shared as const objects and
 * only forward declared here.
 */
#pragma once

#include "foundation/providers/provider.h"

#include <memory>

namespace tovrik {

class GenerateItemIds;
class GenerateUniqueItemIdsFromName;

extern const foundation::Provider<std::shared_ptr<const GenerateUniqueItemIdsFromName>> generateUniqueItemIdsFromNameProvider;

extern const foundation::Provider<std::shared_ptr<const GenerateItemIds>> generateItemIdsProvider;

} // namespace tovrik
