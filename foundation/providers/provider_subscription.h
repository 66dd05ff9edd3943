#pragma once

#include <memory>

namespace foundation {

namespace detail {
struct ListenerBase;
}

// A listener's handle on a provider (from ProviderContainer::listen). Closing it, or destroying
// the handle, stops the callbacks; the provider may then be released. Move-only; main thread only.
class [[nodiscard]] ProviderSubscription {
public:
    ProviderSubscription() = default;
    explicit ProviderSubscription(std::weak_ptr<detail::ListenerBase> listener) : m_listener(std::move(listener)) {}
    ProviderSubscription(ProviderSubscription &&other) noexcept = default;
    ProviderSubscription &operator=(ProviderSubscription &&other) noexcept
    {
        if (this != &other) {
            close();
            m_listener = std::move(other.m_listener);
        }
        return *this;
    }
    ProviderSubscription(const ProviderSubscription &) = delete;
    ProviderSubscription &operator=(const ProviderSubscription &) = delete;
    ~ProviderSubscription() { close(); }

    void close();
    // Whether callbacks still arrive (false once closed or once the container is gone).
    bool isActive() const;

private:
    std::weak_ptr<detail::ListenerBase> m_listener;
};

} // namespace foundation
