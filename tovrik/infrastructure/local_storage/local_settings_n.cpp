/*
 * Keeps one settings record in step with the repository. build() subscribes before it returns the
 * start-up record, and each delivery is logged and then becomes the new state. The error handler
 * is empty, so a failed watch leaves the last record in place.
 */
#include "tovrik/infrastructure/local_storage/local_settings_n.h"

#include "tovrik/infrastructure/local_storage/local_settings_providers.h"
#include "tovrik/infrastructure/local_storage/local_settings_repository.h"
#include "tovrik/infrastructure/logging/logging_providers.h"

#include "foundation/logging/logger.h"

namespace tovrik {

LocalSettings LocalSettingsN::build(foundation::Ref &ref)
{
    const LocalSettingsRepositoryPtr repository = ref.watch(localSettingsRepositoryProvider);
    const foundation::LoggerPtr logger = ref.watch(loggerProvider);
    LocalSettings initial = ref.watch(localSettingsInitProvider);

    const foundation::Subscription subscription = repository->watch().listen(
        &m_context,
        [this, logger](const LocalSettings &settings) {
            logger->info(QStringLiteral("Local settings updated: ") + settings.toString());
            setState(settings);
        },
        [](const foundation::StreamError &) {});
    // The listener holds this, so it must stop when the provider is disposed.
    ref.onDispose([subscription] { subscription.cancel(); });
    return initial;
}

} // namespace tovrik
