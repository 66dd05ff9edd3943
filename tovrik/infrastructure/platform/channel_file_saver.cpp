/*
 * Hands a file's bytes, name and type to the platform in a single call and returns the path it
 * answers with, or nullopt when the answer is not text.
 */
#include "tovrik/infrastructure/platform/channel_file_saver.h"

namespace tovrik {

ChannelFileSaver::ChannelFileSaver(engine::AppMessenger &messenger) : m_channel(messenger, QStringLiteral("ordova/file_saver"))
{
}

QFuture<std::optional<QString>> ChannelFileSaver::saveFile(const QString &name, const QByteArray &bytes, const FileType &type,
                                                           const QString &mimeType)
{
    // Only the first extension is sent: png from a list of png and jpg. With no extensions,
    // value(0) gives an empty string instead of reading out of range.
    const engine::ValueMap arguments{{QStringLiteral("name"), name},
                                     {QStringLiteral("bytes"), bytes},
                                     {QStringLiteral("ext"), type.extensions.value(0)},
                                     {QStringLiteral("typeName"), type.name},
                                     {QStringLiteral("mimeType"), mimeType}};
    return m_channel.invoke(QStringLiteral("saveFile"), arguments).then(QtFuture::Launch::Sync, [](const engine::Value &path) {
        return path.asText() ? std::optional<QString>(*path.asText()) : std::nullopt;
    });
}

} // namespace tovrik
