/*
 * Writes and reads clipboard text through channel calls, each turned into a typed future by a
 * continuation that runs in whichever thread completes the call.
 */
#include "tovrik/infrastructure/platform/channel_clipboard.h"

namespace tovrik {

ChannelClipboard::ChannelClipboard(engine::AppMessenger &messenger) : m_channel(messenger, QStringLiteral("ordova/clipboard")) {}

QFuture<void> ChannelClipboard::setText(const QString &text)
{
    return m_channel.invoke(QStringLiteral("setText"), engine::ValueMap{{QStringLiteral("text"), text}})
        .then(QtFuture::Launch::Sync, [](const engine::Value &) {});
}

QFuture<std::optional<QString>> ChannelClipboard::getText()
{
    return m_channel.invoke(QStringLiteral("getText")).then(QtFuture::Launch::Sync, [](const engine::Value &answer) {
        // An answer that is not text becomes nullopt, not an error.
        return answer.asText() ? std::optional<QString>(*answer.asText()) : std::nullopt;
    });
}

} // namespace tovrik
