/*
 * Declares a picker whose two dialogs share one channel; opening can also bring back the file's
 * bytes, whereas the save dialog yields just a path and writes nothing here.
 */
#pragma once

#include "tovrik/infrastructure/platform/file_picker.h"
#include "tovrik/infrastructure/platform/platform_channel.h"

namespace tovrik {

// The file dialogs behind the channel "ordova/file_dialogs".
class ChannelFilePicker final : public FilePicker {
public:
    explicit ChannelFilePicker(engine::AppMessenger &messenger);

    QFuture<std::optional<PickedFile>> pickFile(const FileType &type, bool withData) override;
    QFuture<std::optional<QString>> saveLocation(const QString &suggestedName, const FileType &type) override;

private:
    PlatformChannel m_channel;
};

} // namespace tovrik
