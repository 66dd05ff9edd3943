#pragma once

#include "foundation/providers/provider_base.h"
#include "foundation/stream.h"

namespace foundation {

class ProviderContainer;

// Told about the life of every provider in a container and its nested scopes. A provider is added
// after its first build, updated whenever its value changes (a failure included), and disposed when
// released. A build that throws, an async value that turns into an error and a listener callback
// that throws are failures.
class ProviderObserver {
public:
    virtual ~ProviderObserver() = default;

    virtual void didAddProvider(const ProviderBase &, ProviderContainer &) {}
    virtual void didUpdateProvider(const ProviderBase &, ProviderContainer &) {}
    virtual void didDisposeProvider(const ProviderBase &, ProviderContainer &) {}
    virtual void providerDidFail(const ProviderBase &, const StreamError &, ProviderContainer &) {}
};

} // namespace foundation
