#pragma once

#include "tovrik/infrastructure/platform/platform_channel.h"
#include "tovrik/infrastructure/platform/share.h"

namespace tovrik {

// The share facility behind the channel "ordova/share".
class ChannelShare final : public Share {
public:
    explicit ChannelShare(engine::AppMessenger &messenger);

    QFuture<ShareResultStatus> shareFiles(const QStringList &paths, const QString &subject, const QString &typeName) override;

private:
    PlatformChannel m_channel;
};

} // namespace tovrik
