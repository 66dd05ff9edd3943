/*
 * Implements UrlLauncher over one PlatformChannel, with both public calls sharing one private
 * helper.
 */
#pragma once

#include "tovrik/infrastructure/platform/platform_channel.h"
#include "tovrik/infrastructure/platform/url_launcher.h"

namespace tovrik {

// The URL opener behind the channel "ordova/url_launcher".
class ChannelUrlLauncher final : public UrlLauncher {
public:
    explicit ChannelUrlLauncher(engine::AppMessenger &messenger);

    QFuture<bool> canLaunch(const QUrl &url) override;
    QFuture<bool> launch(const QUrl &url) override;

private:
    // Sends `method` with the URL as its one argument; completes with true only when the answer is
    // a boolean true.
    QFuture<bool> ask(const QString &method, const QUrl &url);

    PlatformChannel m_channel;
};

} // namespace tovrik
