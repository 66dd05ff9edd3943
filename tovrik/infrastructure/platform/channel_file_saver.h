/*
 * Declares a saver that takes the content along with the suggested type, so one call covers both
 * choosing a place and writing, unlike a dialog that returns only a path.
 */
#pragma once

#include "tovrik/infrastructure/platform/file_saver.h"
#include "tovrik/infrastructure/platform/platform_channel.h"

namespace tovrik {

// The save-file facility behind the channel "ordova/file_saver".
class ChannelFileSaver final : public FileSaver {
public:
    explicit ChannelFileSaver(engine::AppMessenger &messenger);

    QFuture<std::optional<QString>> saveFile(const QString &name, const QByteArray &bytes, const FileType &type,
                                             const QString &mimeType) override;

private:
    PlatformChannel m_channel;
};

} // namespace tovrik
