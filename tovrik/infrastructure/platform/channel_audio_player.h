#pragma once

#include "tovrik/infrastructure/platform/audio_player.h"
#include "tovrik/infrastructure/platform/platform_channel.h"

namespace tovrik {

// The audio player behind the channel "ordova/audio_player".
class ChannelAudioPlayer final : public AudioPlayer {
public:
    explicit ChannelAudioPlayer(engine::AppMessenger &messenger);

    QFuture<void> playAsset(const QString &relativePath) override;

private:
    PlatformChannel m_channel;
};

} // namespace tovrik
