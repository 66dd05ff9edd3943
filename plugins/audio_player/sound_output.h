#pragma once

#include <QString>

// The player behind the audio plug-in, in a library of its own ("sound_output.so" in the data
// folder) that is loaded on the first sound: the media libraries it needs are not loaded at
// start-up.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Plays the file, replacing a sound still playing; returns once playing has been started.
    virtual void play(const QString &file) = 0;
    virtual void stop() = 0;
};

// The library's one exported function: makes its player.
using SoundOutputFactory = SoundOutput *(*)();
inline constexpr const char *kSoundOutputLibrary = "sound_output.so";
inline constexpr const char *kSoundOutputFactory = "ordova_create_sound_output";
