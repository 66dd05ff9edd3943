#pragma once

#include <QFuture>
#include <QString>

#include <memory>

namespace tovrik {

// The platform's audio player. One player plays one sound at a time: playing sets the asset as
// its source and starts it, replacing a sound still playing.
class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;
    // Plays an asset given by its path relative to the asset folder ("audio/confirm.wav");
    // completes once playing has started.
    virtual QFuture<void> playAsset(const QString &relativePath) = 0;
};

using AudioPlayerPtr = std::shared_ptr<AudioPlayer>;

} // namespace tovrik
