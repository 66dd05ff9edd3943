#pragma once

#include "foundation/logging/logger.h"
#include "tovrik/domain/repositories/audio_player_repository.h"
#include "tovrik/infrastructure/platform/audio_player.h"

namespace tovrik {

// Plays sound assets on the one platform audio player it holds, logging each request.
class AudioPlayerRepositoryImpl final : public AudioPlayerRepository {
public:
    AudioPlayerRepositoryImpl(AudioPlayerPtr player, foundation::LoggerPtr logger);

    // Logs the request, plays the asset without its "assets/" prefix (the player takes paths
    // relative to the asset folder), and logs the success, or the failure before failing with it.
    QFuture<void> playAssetPath(const QString &assetPath) override;

private:
    AudioPlayerPtr m_player;
    foundation::LoggerPtr m_logger;
};

} // namespace tovrik
