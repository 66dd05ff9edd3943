#pragma once

#include <memory>

namespace foundation {

namespace detail {
struct KeepAliveToken;
}

// Keeps a provider alive while nothing watches it, until closed (from Ref::keepAlive). A copy
// names the same link; dropping the handle does not close it. The link ends when the provider
// rebuilds or is disposed.
class KeepAliveLink {
public:
    KeepAliveLink() = default;
    explicit KeepAliveLink(std::weak_ptr<detail::KeepAliveToken> token) : m_token(std::move(token)) {}

    void close() const;

private:
    std::weak_ptr<detail::KeepAliveToken> m_token;
};

} // namespace foundation
