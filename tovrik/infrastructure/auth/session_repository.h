/*
 * Watches the local settings and passes on only the session held in them, so that listeners need
 * not know the settings. It only reads and keeps no copy.
 */
#pragma once

#include "tovrik/domain/entities/session.h"
#include "tovrik/infrastructure/local_storage/local_settings_repository.h"

#include "foundation/logging/logger.h"
#include "foundation/stream.h"

#include <memory>

namespace tovrik {

// The session the settings keep (without its token).
class SessionRepository {
public:
    SessionRepository(LocalSettingsRepositoryPtr localSettingsRepository, foundation::LoggerPtr logger)
        : m_localSettingsRepository(std::move(localSettingsRepository)), m_logger(std::move(logger))
    {
    }

    // The stored session, then again whenever it changes.
    foundation::Stream<std::optional<Session>> watchCurrentSession() const
    {
        m_logger->debug(QStringLiteral("SessionRepository.watchCurrentSession()"));
        // The settings also report changes to other values; distinct drops a session equal to the
        // one before, so those are not passed on. No stored session appears as an empty optional.
        return m_localSettingsRepository->watch().map([](const LocalSettings &settings) { return settings.session; }).distinct();
    }

private:
    LocalSettingsRepositoryPtr m_localSettingsRepository;
    foundation::LoggerPtr m_logger;
};

using SessionRepositoryPtr = std::shared_ptr<SessionRepository>;

} // namespace tovrik
