#pragma once

#include "tovrik/domain/repositories/user_repository.h"
#include "tovrik/infrastructure/local_storage/local_settings_repository.h"

namespace tovrik {

// The signed-in user: each current user id of the settings in turn, none giving the single value
// none and an id the user repository's stream of that user. An id's stream is followed until it
// ends before the next id is looked at; a user stream does not end, so once a user has appeared
// the stream follows that user until it is rebuilt (sign-out restarts the interface).
class WatchCurrentUserUseCase {
public:
    WatchCurrentUserUseCase(UserRepositoryPtr userRepository, LocalSettingsRepositoryPtr localSettingsRepository)
        : m_userRepository(std::move(userRepository)), m_localSettingsRepository(std::move(localSettingsRepository))
    {
    }

    foundation::Stream<std::optional<User>> call() const;

private:
    UserRepositoryPtr m_userRepository;
    LocalSettingsRepositoryPtr m_localSettingsRepository;
};

class WatchUserById {
public:
    explicit WatchUserById(UserRepositoryPtr userRepository) : m_userRepository(std::move(userRepository)) {}
    foundation::Stream<std::optional<User>> call(const QString &userId) const { return m_userRepository->watchUserById(userId); }

private:
    UserRepositoryPtr m_userRepository;
};

} // namespace tovrik
