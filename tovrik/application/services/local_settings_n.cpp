/*
 * Holds the current local settings: it starts from the initial record and then replaces its state
 * with each record the repository's stream delivers. A stream failure leaves the last state in
 * place.
 */
#include "tovrik/application/services/local_settings_n.h"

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
    // The listener uses this holder, so it must end with it.
    ref.onDispose([subscription] { subscription.cancel(); });
    return initial;
}

} // namespace tovrik
