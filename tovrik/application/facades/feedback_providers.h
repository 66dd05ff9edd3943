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
inline const foundation::Provider<AudioPlayerPtr> audioPlayerProvider(
    "audioPlayerProvider",
    [](foundation::Ref &) -> AudioPlayerPtr {
        throw UnimplementedError(QStringLiteral("The platform audio player must be overridden in main()"));
    },
    {.keepAlive = true});
inline const foundation::Provider<VibrationServicePtr> vibrationServiceProvider(
    "vibrationServiceProvider",
    [](foundation::Ref &) -> VibrationServicePtr {
        throw UnimplementedError(QStringLiteral("The platform vibration service must be overridden in main()"));
    },
    {.keepAlive = true});

inline const foundation::Provider<AudioPlayerRepositoryPtr> audioPlayerRepositoryProvider(
    "audioPlayerRepositoryProvider",
    [](foundation::Ref &ref) -> AudioPlayerRepositoryPtr {
        return std::make_shared<AudioPlayerRepositoryImpl>(ref.watch(audioPlayerProvider), ref.watch(loggerProvider));
    },
    {.keepAlive = true, .dependencies = {audioPlayerProvider, loggerProvider}});

inline const foundation::Provider<HapticsRepositoryPtr> hapticsRepositoryProvider(
    "hapticsRepositoryProvider",
    [](foundation::Ref &ref) -> HapticsRepositoryPtr {
        return std::make_shared<HapticsRepositoryImpl>(ref.watch(vibrationServiceProvider), ref.watch(loggerProvider));
    },
    {.keepAlive = true, .dependencies = {vibrationServiceProvider, loggerProvider}});

inline const foundation::Provider<std::shared_ptr<const PlayAudio>> playAudioProvider(
    "playAudioProvider",
    [](foundation::Ref &ref) {
        return std::make_shared<const PlayAudio>(ref.watch(audioPlayerRepositoryProvider),
                                                 UseCaseLogger(ref.watch(loggingServiceProvider)));
    },
    {.dependencies = {audioPlayerRepositoryProvider, loggingServiceProvider}});

inline const foundation::Provider<std::shared_ptr<const StopAudio>> stopAudioProvider(
    "stopAudioProvider",
    [](foundation::Ref &ref) {
        ref.watch(audioPlayerRepositoryProvider);
        ref.watch(loggingServiceProvider);
        return std::make_shared<const StopAudio>();
    },
    {.dependencies = {audioPlayerRepositoryProvider, loggingServiceProvider}});

inline const foundation::Provider<std::shared_ptr<const Vibrate>> vibrateProvider(
    "vibrateProvider",
    [](foundation::Ref &ref) {
        return std::make_shared<const Vibrate>(ref.watch(hapticsRepositoryProvider),
                                               UseCaseLogger(ref.watch(loggingServiceProvider)));
    },
    {.dependencies = {hapticsRepositoryProvider, loggingServiceProvider}});

inline const foundation::Provider<std::shared_ptr<const AudioFacade>> audioFacadeProvider(
    "audioFacadeProvider",
    [](foundation::Ref &ref) {
        ref.watch(stopAudioProvider);
        return std::make_shared<const AudioFacade>(ref.watch(playAudioProvider));
    },
    {.dependencies = {playAudioProvider, stopAudioProvider}});

inline const foundation::Provider<std::shared_ptr<const HapticsFacade>> hapticsFacadeProvider(
    "hapticsFacadeProvider",
    [](foundation::Ref &ref) { return std::make_shared<const HapticsFacade>(ref.watch(vibrateProvider)); },
    {.dependencies = {vibrateProvider}});

// Notification set-up: this build has no push messages, so it yields no token and does nothing.
inline const foundation::FutureProvider<std::optional<QString>> initializeNotificationsProvider(
    "initializeNotificationsProvider",
    [](foundation::Ref &) { return QtFuture::makeReadyFuture(std::optional<QString>()); });

} // namespace tovrik
