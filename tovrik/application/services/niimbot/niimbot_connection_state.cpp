/*
 * Derives the connection status from the repository's flag and its reconnection status, starting
 * at disconnected. A manual attempt must call setConnecting first, since the flag is judged
 * against the current status.
 */
#include "tovrik/application/services/niimbot/niimbot_connection_state.h"

#include "tovrik/application/use_cases/statistics/statistics_use_case.h"
#include "tovrik/domain/repositories/niimbot_repository.h"
#include "tovrik/domain/states/feature_enums.h"
#include "tovrik/infrastructure/niimbot/niimbot_repository_provider.h"

namespace tovrik {

NiimbotConnectionStatus NiimbotConnectionState::build(foundation::Ref &ref)
{
    const NiimbotRepositoryPtr repository = ref.watch(niimbotRepositoryProvider);
    const foundation::Subscription flag = repository->connectionStateStream().listen(&m_context, [this](const bool &connected) {
        // A true flag while disconnected changes nothing, and a false flag while connecting does
        // not end the attempt. So a false value still standing when a manual attempt begins cannot
        // undo it.
        if (connected && state() == NiimbotConnectionStatus::connecting)
            setState(NiimbotConnectionStatus::connected);
        else if (!connected && state() == NiimbotConnectionStatus::connected)
            setState(NiimbotConnectionStatus::disconnected);
    });
    const foundation::Subscription reconnection =
        repository->autoReconnectStateStream().listen(&m_context, [this](const AutoReconnectStatus &status) {
            // Other reconnection statuses are ignored; losing the link is reported by the flag
            // alone.
            if (status == AutoReconnectStatus::connected)
                setState(NiimbotConnectionStatus::connected);
        });
    ref.onDispose([flag, reconnection] {
        flag.cancel();
        reconnection.cancel();
    });
    return NiimbotConnectionStatus::disconnected;
}

} // namespace tovrik
