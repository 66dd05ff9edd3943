/*
 * Asks the native side whether it can open a URL, or to open it; both questions go through ask,
 * which differs only in the method name sent. A missing plug-in is not caught, so the future
 * fails.
 */
#include "tovrik/infrastructure/platform/channel_url_launcher.h"

namespace tovrik {

ChannelUrlLauncher::ChannelUrlLauncher(engine::AppMessenger &messenger)
    : m_channel(messenger, QStringLiteral("ordova/url_launcher"))
{
}

QFuture<bool> ChannelUrlLauncher::canLaunch(const QUrl &url)
{
    return ask(QStringLiteral("canLaunch"), url);
}

QFuture<bool> ChannelUrlLauncher::launch(const QUrl &url)
{
    return ask(QStringLiteral("launch"), url);
}

QFuture<bool> ChannelUrlLauncher::ask(const QString &method, const QUrl &url)
{
    // The URL is sent percent-encoded: a space in the path travels as %20.
    return m_channel.invoke(method, engine::ValueMap{{QStringLiteral("url"), url.toString(QUrl::FullyEncoded)}})
        .then(QtFuture::Launch::Sync, [](const engine::Value &answer) { return answer.asBool() && *answer.asBool(); });
}

} // namespace tovrik
