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

void AudioFacade::playAsset(const QString &assetPath) const
{
    std::shared_ptr<const PlayAudio> playAudio = m_playAudio;
    m_throttler->run(kThrottleName, kThrottlePeriod, [playAudio, assetPath] {
        try {
            // Logged by the repository and the use case already: the failure ends here.
            playAudio->call(assetPath).onFailed([] {});
        } catch (...) {
        }
    });
}

} // namespace tovrik
