/*
 * Connectivity reaches callers two ways: a "check" call answered once, and "changed" calls from
 * the platform pushed into a stream. Both pass through the same conversion, so they yield lists of
 * the same form. The handler is registered for exactly the object's lifetime.
 */
#include "tovrik/infrastructure/platform/channel_connectivity.h"

namespace tovrik {

namespace {

const QString kChannel = QStringLiteral("ordova/connectivity");

// The platform names a connection by its value name; a kind it has no name for is other.
ConnectivityResult resultOf(const QString &kind)
{
    return enumFromName<ConnectivityResult>(kind).value_or(ConnectivityResult::other);
}

} // namespace

// The stream callbacks hold their own copy of the channel, which needs m_channel to be declared
// before m_changes.
ChannelConnectivity::ChannelConnectivity(engine::AppMessenger &messenger)
    : m_channel(messenger, kChannel),
      m_changes({.onListen = [channel = m_channel] { channel.invoke(QStringLiteral("listen")); },
                 .onCancel = [channel = m_channel] { channel.invoke(QStringLiteral("cancel")); }})
{
    messenger.setMethodCallHandler(kChannel, [this](const engine::MethodCall &call, engine::ReplyCallback reply) {
        if (call.method != u"changed") {
            reply(engine::MethodReply::notImplemented());
            return;
        }
        m_changes.add(resultsOf(call.arguments));
        reply(engine::MethodReply::success());
    });
}

ChannelConnectivity::~ChannelConnectivity()
{
    // The handler captures this, so it must be cleared before the members it uses are destroyed.
    m_channel.messenger().setMethodCallHandler(kChannel, {});
}

QList<ConnectivityResult> ChannelConnectivity::resultsOf(const engine::Value &kinds)
{
    QList<ConnectivityResult> results;
    if (const engine::ValueList *list = kinds.asList()) {
        for (const engine::Value &kind : *list)
            results.append(resultOf(kind.asText() ? *kind.asText() : QString()));
    }
    // A null answer or an empty list gives one entry, other, so the result is never empty.
    if (results.isEmpty())
        results.append(ConnectivityResult::other);
    return results;
}

QFuture<QList<ConnectivityResult>> ChannelConnectivity::checkConnectivity()
{
    return m_channel.invoke(QStringLiteral("check")).then(QtFuture::Launch::Sync, [](const engine::Value &kinds) {
        return resultsOf(kinds);
    });
}

foundation::Stream<QList<ConnectivityResult>> ChannelConnectivity::onConnectivityChanged()
{
    return m_changes.stream();
}

} // namespace tovrik
