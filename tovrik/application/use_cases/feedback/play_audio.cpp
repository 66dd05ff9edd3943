/*
 * Runs the audio repository's playback of one asset path inside a logged run whose label carries
 * that path.
 */
#include "tovrik/application/use_cases/feedback/play_audio.h"

namespace tovrik {

PlayAudio::PlayAudio(AudioPlayerRepositoryPtr repository, UseCaseLogger logger)
    : m_repository(std::move(repository)), m_logger(std::move(logger))
{
}

QFuture<void> PlayAudio::call(const QString &assetPath) const
{
    // The closure captures this copy instead of `this`, so it does not need the use case to
    // outlive the run.
    AudioPlayerRepositoryPtr repository = m_repository;
    return m_logger.run(QStringLiteral("Play audio: ") + assetPath,
                        [repository, assetPath] { return repository->playAssetPath(assetPath); });
}

} // namespace tovrik
