/*
 * Lets handles detach from an element through weak references, so a handle may outlive the element
 * it points to.
 */
#include "foundation/providers/provider_subscription.h"

#include "foundation/providers/keep_alive_link.h"
#include "foundation/providers/provider_element.h"

namespace foundation {

void ProviderSubscription::close()
{
    auto listener = m_listener.lock();
    m_listener.reset();
    // The locked pointer keeps the record alive through removal; a repeated close finds nothing to
    // lock and does nothing.
    if (listener && listener->element) {
        detail::assertMainThread();
        listener->element->removeListener(listener.get());
    }
}

bool ProviderSubscription::isActive() const
{
    auto listener = m_listener.lock();
    return listener && listener->element;
}

void KeepAliveLink::close() const
{
    auto token = m_token.lock();
    if (token && token->element) {
        detail::assertMainThread();
        token->element->releaseKeepAlive(token.get());
    }
}

} // namespace foundation
