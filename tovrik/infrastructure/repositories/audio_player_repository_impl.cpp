/*
 * Starts an asset on the audio player and reports the outcome both in the log and in the returned
 * future. A failure thrown by the start call itself and one carried by the player's future both
 * come back as a failed future, so a caller has one failure path to handle.
 */
#include "tovrik/infrastructure/repositories/audio_player_repository_impl.h"

#include "foundation/futures.h"
#include "foundation/stream.h"

namespace tovrik {

namespace {

const QString kAssetPrefix = QStringLiteral("assets/");

} // namespace

AudioPlayerRepositoryImpl::AudioPlayerRepositoryImpl(AudioPlayerPtr player, foundation::LoggerPtr logger)
    : m_player(std::move(player)), m_logger(std::move(logger))
{
}

QFuture<void> AudioPlayerRepositoryImpl::playAssetPath(const QString &assetPath)
{
    m_logger->debug(QStringLiteral("AudioPlayerRepository.playAssetPath(") + assetPath + u')');
    foundation::LoggerPtr logger = m_logger;
    const auto fail = [logger](const std::exception_ptr &failure) {
        logger->error(QStringLiteral("AudioPlayerRepository.playAssetPath FAILED"), foundation::LogError(failure));
    };

    QFuture<void> started;
    try {
        // Only a leading prefix is cut: "assets/a.mp3" becomes "a.mp3", while a path without it
        // passes unchanged.
        const QString relative = assetPath.startsWith(kAssetPrefix) ? assetPath.mid(kAssetPrefix.size()) : assetPath;
        started = m_player->playAsset(relative);
    } catch (...) {
        fail(std::current_exception());
        return foundation::failedFuture<void>(std::current_exception());
    }
    // Captures the logger instead of this, so the continuation does not depend on the repository
    // still existing.
    return started.then(QtFuture::Launch::Sync, [logger, fail](QFuture<void> done) {
        try {
            // The future is already finished here, so this does not block; it rethrows a stored
            // failure.
            done.waitForFinished();
        } catch (...) {
            const std::exception_ptr failure = foundation::unwrapException(std::current_exception());
            fail(failure);
            std::rethrow_exception(failure);
        }
        logger->debug(QStringLiteral("AudioPlayerRepository.playAssetPath: SUCCESS"));
    });
}

} // namespace tovrik
