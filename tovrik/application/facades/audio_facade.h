#pragma once

#include "foundation/throttler.h"
#include "tovrik/application/use_cases/feedback/play_audio.h"
#include "tovrik/domain/feedback/audio_clip.h"

#include <chrono>
#include <memory>

namespace tovrik {

// Feedback sounds for the screens: at most one sound every 500 ms across every facade of the
// process (they share the throttle "audio-facade"); a sound asked for within that time is
// dropped without a trace. Nothing waits for a sound, and a sound that fails has been logged by
// its use case and goes no further.
class AudioFacade {
public:
    static inline const QString kThrottleName = QStringLiteral("audio-facade");
    static constexpr std::chrono::milliseconds kThrottlePeriod{500};

    explicit AudioFacade(std::shared_ptr<const PlayAudio> playAudio,
                         std::shared_ptr<foundation::Throttler> throttler = foundation::Throttler::shared());

    void play(AudioClip clip) const;
    // Plays even while the window of the sound before is open, leaving that window as it is: for a
    // sound that completes the one just played (a finished verification after its last scan).
    void playFollowUp(AudioClip clip) const;
    void playAsset(const QString &assetPath) const;

private:
    std::shared_ptr<const PlayAudio> m_playAudio;
    std::shared_ptr<foundation::Throttler> m_throttler;
};

} // namespace tovrik
