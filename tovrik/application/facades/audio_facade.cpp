/*
 * Plays sounds without reporting failures to the caller. play and playAsset go through the
 * throttler, while playFollowUp reaches the use case directly.
 */
#include "tovrik/application/facades/audio_facade.h"

namespace tovrik {

AudioFacade::AudioFacade(std::shared_ptr<const PlayAudio> playAudio, std::shared_ptr<foundation::Throttler> throttler)
    : m_playAudio(std::move(playAudio)), m_throttler(std::move(throttler))
{
}

void AudioFacade::play(AudioClip clip) const
{
    playAsset(audioClipAssetPath(clip));
}

namespace {

void playNow(const std::shared_ptr<const PlayAudio> &playAudio, const QString &assetPath)
{
    // A failure may be thrown by the call itself or arrive through its future, so each path has
    // its own handler.
    try {
        // Logged by the repository and the use case already: the failure ends here.
        playAudio->call(assetPath).onFailed([] {});
    } catch (...) {
    }
}

} // namespace

void AudioFacade::playFollowUp(AudioClip clip) const
{
    playNow(m_playAudio, audioClipAssetPath(clip));
}

void AudioFacade::playAsset(const QString &assetPath) const
{
    // The closure owns this copy, so it doesn't depend on the facade's lifetime.
    std::shared_ptr<const PlayAudio> playAudio = m_playAudio;
    m_throttler->run(kThrottleName, kThrottlePeriod, [playAudio, assetPath] { playNow(playAudio, assetPath); });
}

} // namespace tovrik
