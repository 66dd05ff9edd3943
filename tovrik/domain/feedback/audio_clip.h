#pragma once

#include "tovrik/domain/value/enum_names.h"

#include <QString>

namespace tovrik {

// The feedback sounds, each one sound file among the application's assets.
ORDOVA_ENUM(AudioClip, confirmation, confirmationUpward, denial, invalid, accessDenied, congrats);

// The clip's asset path, e.g. "assets/audio/confirm.wav".
QString audioClipAssetPath(AudioClip clip);

// "AudioClip." and the member's name.
inline QString audioClipText(AudioClip clip) { return enumText(clip); }

} // namespace tovrik
