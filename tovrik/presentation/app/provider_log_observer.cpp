/*
 * Turns the provider container's callbacks into log lines, taking only the provider's name for an
 * addition or update and adding the error for a failure.
 */
#include "tovrik/presentation/app/provider_log_observer.h"

namespace tovrik {

void ProviderLogObserver::didAddProvider(const foundation::ProviderBase &provider, foundation::ProviderContainer &)
{
    m_logger->debug(QStringLiteral("Provider added: ") + provider.name());
}

void ProviderLogObserver::didUpdateProvider(const foundation::ProviderBase &provider, foundation::ProviderContainer &)
{
    m_logger->debug(QStringLiteral("Provider updated: ") + provider.name());
}

void ProviderLogObserver::providerDidFail(const foundation::ProviderBase &provider, const foundation::StreamError &error,
                                          foundation::ProviderContainer &)
{
    // The error is unwrapped before it is logged, and its stack trace goes in as an argument of
    // its own.
    m_logger->error(QStringLiteral("Provider failed: ") + provider.name(), foundation::LogError(foundation::unwrapException(error.error)),
                    error.stackTrace);
}

} // namespace tovrik
