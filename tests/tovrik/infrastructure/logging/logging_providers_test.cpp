#include "tovrik/infrastructure/logging/logging_providers.h"
#include "foundation/logging/logger.h"
#include "support/event_loop.h"
#include "tovrik/infrastructure/logging/logging_service.h"

#include <gtest/gtest.h>

using namespace tovrik;

TEST(LoggingProvidersTest, TheServiceWritesToTheOneLoggerGivenAtStartUp)
{
    auto logger = createLogger();
    foundation::ProviderContainer container({loggerProvider.overrideWithValue(logger)});

    auto service = container.read(loggingServiceProvider);
    service->info("hello");
    testsupport::drainEvents();

    EXPECT_EQ(container.read(loggerProvider), logger);
    EXPECT_EQ(container.read(loggingServiceProvider), service) << "kept for the life of the container";
    ASSERT_FALSE(logger->history().isEmpty());
    EXPECT_EQ(logger->history().last().message, "hello");
}
