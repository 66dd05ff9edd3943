/*
 * Expands each current user id the settings deliver into a stream of its own: a single none
 * without an id, the repository's stream with one.
 */
#include "tovrik/application/use_cases/account/watch_user_use_cases.h"

#include "tovrik/application/use_cases/account/expand_in_turn.h"

namespace tovrik {

foundation::Stream<std::optional<User>> WatchCurrentUserUseCase::call() const
{
    // Copied so the callback needs no living use case.
    const UserRepositoryPtr users = m_userRepository;
    return expandInTurn<std::optional<QString>, std::optional<User>>(
        m_localSettingsRepository->watchCurrentUserId(), [users](const std::optional<QString> &userId) {
            if (!userId)
                return foundation::Stream<std::optional<User>>::value(std::nullopt);
            return users->watchUserById(*userId);
        });
}

} // namespace tovrik
