#pragma once

#include "tovrik/domain/repositories/audio_player_repository.h"
#include "tovrik/infrastructure/logging/use_case_logger.h"

namespace tovrik {

// Plays a sound asset, framed as the run "Play audio: <path>".
class PlayAudio {
public:
    PlayAudio(AudioPlayerRepositoryPtr repository, UseCaseLogger logger);

    QFuture<void> call(const QString &assetPath) const;

private:
    AudioPlayerRepositoryPtr m_repository;
    UseCaseLogger m_logger;
};

} // namespace tovrik
