#pragma once

#include <QString>

namespace tovrik {

// The feedback sounds, each one sound file among the application's assets.
enum class AudioClip { confirmation, confirmationUpward, denial, invalid, accessDenied, congrats };

// The clip's asset path, e.g. "assets/audio/confirm.wav".
QString audioClipAssetPath(AudioClip clip);

// "AudioClip." and the member's name.
QString audioClipText(AudioClip clip);

} // namespace tovrik
