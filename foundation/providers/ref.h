#pragma once

#include "foundation/providers/keep_alive_link.h"
#include "foundation/providers/provider_base.h"
#include "foundation/providers/provider_subscription.h"
#include "foundation/stream.h"

#include <functional>
#include <type_traits>

namespace foundation {

class ProviderContainer;

template <typename N, typename T>
class NotifierProvider;

namespace detail {
class ProviderElementBase;
}

// A listener callback (its value type is taken from the provider, not from the callback).
template <typename V>
using ListenerCallback = std::type_identity_t<std::function<void(const V &)>>;

struct ListenOptions {
    // Calls the listener at once with the current value (or error).
    bool fireImmediately = false;
    // Called instead of the listener when the provider fails.
    std::function<void(const StreamError &)> onError = {};
};

// What a provider's build (and a notifier) uses to reach other providers. Values are copies;
// values of providers must therefore be copyable (hold services by shared pointer).
class Ref {
public:
    explicit Ref(detail::ProviderElementBase &element) : m_element(element) {}
    Ref(const Ref &) = delete;
    Ref &operator=(const Ref &) = delete;

    // The value, subscribing this provider to it: when it changes, this provider rebuilds.
    // Only during a build; rethrows the other provider's failure.
    template <typename V>
    V watch(const ProviderOf<V> &provider);
    // One part of the value: this provider rebuilds only when that part changes.
    template <typename V, typename U>
    U watch(const Selection<V, U> &selection);

    // The value, without subscribing.
    template <typename V>
    V read(const ProviderOf<V> &provider);
    template <typename N, typename T>
    N &notifier(const NotifierProvider<N, T> &provider);

    // Calls `onChange` when the other provider's value changes, without rebuilding this one;
    // ends when this provider rebuilds or is disposed.
    template <typename V>
    void listen(const ProviderOf<V> &provider, ListenerCallback<V> onChange, ListenOptions options = {});

    // Runs before this provider rebuilds and when it is disposed.
    void onDispose(std::function<void()> callback);
    // Keeps this provider alive while unwatched until the link is closed (or the provider rebuilds).
    KeepAliveLink keepAlive();
    void invalidateSelf();
    void invalidate(const ProviderBase &provider);

    ProviderContainer &container() const;

private:
    detail::ProviderElementBase &m_element;
};

} // namespace foundation
