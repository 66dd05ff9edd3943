#pragma once

#include "tovrik/infrastructure/auth/session_repository.h"

namespace tovrik {

// The stored session; the e-mail code page marks its provider stale after a verification.
class WatchCurrentSessionUseCase {
public:
    foundation::Stream<std::optional<Session>> call(const SessionRepository &repository) const
    {
        return repository.watchCurrentSession();
    }
};

} // namespace tovrik
