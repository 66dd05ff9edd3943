#pragma once

#include "foundation/providers/future_provider.h"
#include "foundation/providers/provider.h"

#include <QString>

#include <memory>
#include <optional>

namespace tovrik {

class AudioFacade;
class AudioPlayer;
class AudioPlayerRepository;
class HapticsFacade;
class HapticsRepository;
class PlayAudio;
class StopAudio;
class Vibrate;
class VibrationService;

// The platform's audio player and vibration service, reached through the engine's channels;
// start-up overrides both.
extern const foundation::Provider<std::shared_ptr<AudioPlayer>> audioPlayerProvider;
extern const foundation::Provider<std::shared_ptr<VibrationService>> vibrationServiceProvider;

extern const foundation::Provider<std::shared_ptr<AudioPlayerRepository>> audioPlayerRepositoryProvider;

extern const foundation::Provider<std::shared_ptr<HapticsRepository>> hapticsRepositoryProvider;

extern const foundation::Provider<std::shared_ptr<const PlayAudio>> playAudioProvider;

extern const foundation::Provider<std::shared_ptr<const StopAudio>> stopAudioProvider;

extern const foundation::Provider<std::shared_ptr<const Vibrate>> vibrateProvider;

extern const foundation::Provider<std::shared_ptr<const AudioFacade>> audioFacadeProvider;

extern const foundation::Provider<std::shared_ptr<const HapticsFacade>> hapticsFacadeProvider;

// Notification set-up: this build has no push messages, so it yields no token and does nothing.
extern const foundation::FutureProvider<std::optional<QString>> initializeNotificationsProvider;

} // namespace tovrik
