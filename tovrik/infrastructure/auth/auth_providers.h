#pragma once

#include "foundation/providers/provider.h"

#include <memory>

namespace tovrik {

class AuthApiRepository;
class AuthManager;
class SessionRepository;

// The account repository over the REST client; built when first watched, dropped when unwatched.
extern const foundation::Provider<std::shared_ptr<AuthApiRepository>> authApiRepositoryProvider;

// The auth manager, kept for the life of the container.
extern const foundation::Provider<std::shared_ptr<AuthManager>> authManagerProvider;

// The stored session.
extern const foundation::Provider<std::shared_ptr<SessionRepository>> sessionRepositoryProvider;

} // namespace tovrik
