#pragma once

#include <QFuture>
#include <QString>

#include <memory>

namespace tovrik {

// Plays the application's own sound assets.
class AudioPlayerRepository {
public:
    virtual ~AudioPlayerRepository() = default;
    // Completes once the sound has started; fails with the player's failure.
    virtual QFuture<void> playAssetPath(const QString &assetPath) = 0;
};

using AudioPlayerRepositoryPtr = std::shared_ptr<AudioPlayerRepository>;

} // namespace tovrik
