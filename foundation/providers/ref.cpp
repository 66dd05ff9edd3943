/*
 * Forwards a recipe's lifetime requests to its own element, and invalidation of other providers to
 * the container.
 */
#include "foundation/providers/ref.h"

#include "foundation/providers/provider_container.h"

namespace foundation {

void Ref::onDispose(std::function<void()> callback) { m_element.addDisposeCallback(std::move(callback)); }

KeepAliveLink Ref::keepAlive() { return m_element.addKeepAliveLink(); }

void Ref::invalidateSelf()
{
    // If this batch is the outermost, its end runs the flush.
    detail::ProviderBatch batch(m_element.scheduler());
    m_element.invalidate();
}

void Ref::invalidate(const ProviderBase &provider) { container().invalidate(provider); }

ProviderContainer &Ref::container() const { return m_element.container(); }

} // namespace foundation
