#pragma once

#include "engine/engine_c.h"

// Playing the application's sound assets on one player: a new sound replaces one still playing.
// Channel "ordova/audio_player": play {asset} (a path inside the asset folder, such as
// "audio/confirm.wav") answers once playing has been started, never waiting for the sound's end
// (and answering the same without an output device); stop stops it. An asset outside the asset
// folder answers "bad-asset", a missing one "not-found", and "unavailable" comes when the player's
// library (loaded from the data folder on the first sound) cannot be loaded.
extern "C" void AudioPlayerPluginRegisterWithRegistrar(OrdovaPluginRegistrarRef registrar);
