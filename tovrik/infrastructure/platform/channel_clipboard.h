/*
 * Declares a clipboard that keeps no text of its own: each read or write is a fresh call over the
 * one channel member.
 */
#pragma once

#include "tovrik/infrastructure/platform/clipboard.h"
#include "tovrik/infrastructure/platform/platform_channel.h"

namespace tovrik {

// The clipboard behind the channel "ordova/clipboard".
class ChannelClipboard final : public Clipboard {
public:
    explicit ChannelClipboard(engine::AppMessenger &messenger);

    QFuture<void> setText(const QString &text) override;
    QFuture<std::optional<QString>> getText() override;

private:
    PlatformChannel m_channel;
};

} // namespace tovrik
