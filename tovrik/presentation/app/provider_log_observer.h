#pragma once

#include "foundation/logging/logger.h"
#include "foundation/providers/provider_observer.h"

namespace tovrik {

// Writes the container's provider events to the application log: additions and updates at debug
// level, failures at error level with the failure. Only names and kinds, never values (values
// may hold sessions or personal data). Disposals are not logged.
class ProviderLogObserver final : public foundation::ProviderObserver {
public:
    explicit ProviderLogObserver(foundation::LoggerPtr logger) : m_logger(std::move(logger)) {}

    void didAddProvider(const foundation::ProviderBase &provider, foundation::ProviderContainer &) override;
    void didUpdateProvider(const foundation::ProviderBase &provider, foundation::ProviderContainer &) override;
    void providerDidFail(const foundation::ProviderBase &provider, const foundation::StreamError &error,
                         foundation::ProviderContainer &) override;

private:
    foundation::LoggerPtr m_logger;
};

} // namespace tovrik
