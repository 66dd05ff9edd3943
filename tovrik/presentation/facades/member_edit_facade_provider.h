#pragma once

#include "foundation/providers/provider.h"

#include <memory>

namespace tovrik {

class MemberEditFacade;

// Made on demand, released when nothing watches it.
extern const foundation::Provider<std::shared_ptr<const MemberEditFacade>> memberEditFacadeProvider;

} // namespace tovrik
