#pragma once

// The provider container: everything a provider declaration or a consumer needs.
#include "foundation/providers/async_value.h"
#include "foundation/providers/family.h"
#include "foundation/providers/future_provider.h"
#include "foundation/providers/notifier_provider.h"
#include "foundation/providers/provider.h"
#include "foundation/providers/provider_container.h"
#include "foundation/providers/state_provider.h"
#include "foundation/providers/stream_provider.h"
