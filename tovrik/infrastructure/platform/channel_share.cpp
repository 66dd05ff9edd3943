/*
 * Sends the files' paths to the native share plug-in and reads its answer as a ShareResultStatus
 * by value name.
 */
#include "tovrik/infrastructure/platform/channel_share.h"

namespace tovrik {

ChannelShare::ChannelShare(engine::AppMessenger &messenger) : m_channel(messenger, QStringLiteral("ordova/share")) {}

QFuture<ShareResultStatus> ChannelShare::shareFiles(const QStringList &paths, const QString &subject, const QString &typeName)
{
    const engine::ValueMap arguments{{QStringLiteral("paths"), paths}, {QStringLiteral("subject"), subject}, {QStringLiteral("typeName"), typeName}};
    // Three cases end as unavailable: an answer that is not text, a name that is no known status,
    // and a missing plug-in. A PlatformException matches no handler here and fails the returned
    // future.
    return m_channel.invoke(QStringLiteral("shareFiles"), arguments)
        .then(QtFuture::Launch::Sync,
              [](const engine::Value &status) {
                  const QString text = status.asText() ? *status.asText() : QString();
                  return enumFromName<ShareResultStatus>(text).value_or(ShareResultStatus::unavailable);
              })
        .onFailed([](const MissingPluginException &) { return ShareResultStatus::unavailable; });
}

} // namespace tovrik
