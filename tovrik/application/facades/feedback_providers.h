#pragma once

#include "foundation/providers/providers.h"
#include "tovrik/application/facades/audio_facade.h"
#include "tovrik/application/facades/haptics_facade.h"
#include "tovrik/application/use_cases/feedback/stop_audio.h"
#include "tovrik/core/unimplemented_error.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/repositories/audio_player_repository_impl.h"
#include "tovrik/infrastructure/repositories/haptics_repository_impl.h"

#include <optional>

namespace tovrik {

// The platform's audio player and vibration service, reached through the engine's channels;
// start-up overrides both.
extern const foundation::Provider<AudioPlayerPtr> audioPlayerProvider;
extern const foundation::Provider<VibrationServicePtr> vibrationServiceProvider;

extern const foundation::Provider<AudioPlayerRepositoryPtr> audioPlayerRepositoryProvider;

extern const foundation::Provider<HapticsRepositoryPtr> hapticsRepositoryProvider;

extern const foundation::Provider<std::shared_ptr<const PlayAudio>> playAudioProvider;

extern const foundation::Provider<std::shared_ptr<const StopAudio>> stopAudioProvider;

extern const foundation::Provider<std::shared_ptr<const Vibrate>> vibrateProvider;

extern const foundation::Provider<std::shared_ptr<const AudioFacade>> audioFacadeProvider;

extern const foundation::Provider<std::shared_ptr<const HapticsFacade>> hapticsFacadeProvider;

// Notification set-up: this build has no push messages, so it yields no token and does nothing.
extern const foundation::FutureProvider<std::optional<QString>> initializeNotificationsProvider;

} // namespace tovrik
