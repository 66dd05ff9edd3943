/*
 * Plays a sound by sending the asset's path as a "play" call; the reply's value is dropped, so
 * callers learn only of completion or failure.
 */
#include "tovrik/infrastructure/platform/channel_audio_player.h"

namespace tovrik {

ChannelAudioPlayer::ChannelAudioPlayer(engine::AppMessenger &messenger)
    : m_channel(messenger, QStringLiteral("ordova/audio_player"))
{
}

QFuture<void> ChannelAudioPlayer::playAsset(const QString &relativePath)
{
    return m_channel.invoke(QStringLiteral("play"), engine::ValueMap{{QStringLiteral("asset"), relativePath}})
        .then(QtFuture::Launch::Sync, [](const engine::Value &) {});
}

} // namespace tovrik
