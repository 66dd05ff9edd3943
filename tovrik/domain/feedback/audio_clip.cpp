/*
 * Maps each feedback clip to the path of its sound file through one switch.
 */
#include "tovrik/domain/feedback/audio_clip.h"

namespace tovrik {

QString audioClipAssetPath(AudioClip clip)
{
    // The paths are spelled out because file names differ from the enumerator names and the
    // formats are mixed, .wav and .mp3.
    switch (clip) {
    case AudioClip::confirmation: return QStringLiteral("assets/audio/confirm.wav");
    case AudioClip::confirmationUpward: return QStringLiteral("assets/audio/confirmation_upward.wav");
    case AudioClip::denial: return QStringLiteral("assets/audio/denied_ding.wav");
    case AudioClip::invalid: return QStringLiteral("assets/audio/invalid.mp3");
    case AudioClip::accessDenied: return QStringLiteral("assets/audio/access_denied.mp3");
    case AudioClip::congrats: return QStringLiteral("assets/audio/congrats.wav");
    }
    return {};
}

} // namespace tovrik
