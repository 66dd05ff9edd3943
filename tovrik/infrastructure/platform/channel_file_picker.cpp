/*
 * Asks the platform to show an open or save dialog and converts its untyped answer into an
 * optional file or path. Both calls send the file type as its extensions and name. An answer of an
 * unexpected type counts as no choice, while a failed call passes its exception on through the
 * returned future.
 */
#include "tovrik/infrastructure/platform/channel_file_picker.h"

namespace tovrik {

namespace {

QString textOf(const engine::Value &value)
{
    return value.asText() ? *value.asText() : QString();
}

} // namespace

ChannelFilePicker::ChannelFilePicker(engine::AppMessenger &messenger) : m_channel(messenger, QStringLiteral("ordova/file_dialogs"))
{
}

QFuture<std::optional<PickedFile>> ChannelFilePicker::pickFile(const FileType &type, bool withData)
{
    const engine::ValueMap arguments{{QStringLiteral("extensions"), engine::Value(type.extensions)},
                                     {QStringLiteral("typeName"), type.name},
                                     {QStringLiteral("withData"), withData}};
    return m_channel.invoke(QStringLiteral("openFile"), arguments).then(QtFuture::Launch::Sync, [](const engine::Value &answer) {
        // Only a map describes a picked file; anything else yields an empty optional.
        if (!answer.asMap())
            return std::optional<PickedFile>();
        PickedFile file;
        file.path = textOf(answer[QStringLiteral("path")]);
        file.name = textOf(answer[QStringLiteral("name")]);
        const engine::Value &size = answer[QStringLiteral("size")];
        // A size that is not an integer is reported as 0, so 0 does not prove that the file is
        // empty.
        file.size = size.asInt() ? *size.asInt() : 0;
        const engine::Value &bytes = answer[QStringLiteral("bytes")];
        // Bytes are taken whenever the answer holds them, without checking withData; otherwise the
        // field keeps its default.
        if (bytes.asBytes())
            file.bytes = *bytes.asBytes();
        return std::optional<PickedFile>(std::move(file));
    });
}

QFuture<std::optional<QString>> ChannelFilePicker::saveLocation(const QString &suggestedName, const FileType &type)
{
    const engine::ValueMap arguments{{QStringLiteral("suggestedName"), suggestedName},
                                     {QStringLiteral("extensions"), engine::Value(type.extensions)},
                                     {QStringLiteral("typeName"), type.name}};
    return m_channel.invoke(QStringLiteral("getSavePath"), arguments).then(QtFuture::Launch::Sync, [](const engine::Value &path) {
        return path.asText() ? std::optional<QString>(*path.asText()) : std::nullopt;
    });
}

} // namespace tovrik
