/*
 * Wraps the engine messenger's callback-style calls in futures. invoke sends a call and returns at
 * once; the reply callback later settles the promise with the plug-in's value or with an exception
 * chosen by the reply's kind.
 */
#include "tovrik/infrastructure/platform/platform_channel.h"

#include "foundation/whole_file.h"

#include <QPromise>

#include <memory>

namespace tovrik {

namespace {

// A plug-in's failed file write arrives as what it was, with its cause for the user.
std::exception_ptr failureOf(const engine::MethodReply &reply)
{
    const QString *path = reply.errorDetails[QStringLiteral("path")].asText();
    const QString *cause = reply.errorDetails[QStringLiteral("cause")].asText();
    // Both details must be text for the write error; without either, a "write-failed" reply stays
    // a PlatformException. A cause with an unknown name becomes FileWriteCause::other.
    if (reply.errorCode == u"write-failed" && path && cause)
        return std::make_exception_ptr(foundation::FileWriteError(
            *path, foundation::enumFromName<foundation::FileWriteCause>(*cause).value_or(foundation::FileWriteCause::other), reply.errorMessage));
    return std::make_exception_ptr(PlatformException(reply.errorCode, reply.errorMessage, reply.errorDetails));
}

} // namespace

// The base class is initialized before the members, so the what() text ("code: message") is built
// before code and message are moved from.
PlatformException::PlatformException(QString code, QString message, engine::Value details)
    : std::runtime_error(QString(code + QStringLiteral(": ") + message).toStdString()), m_code(std::move(code)),
      m_message(std::move(message)), m_details(std::move(details))
{
}

MissingPluginException::MissingPluginException(const QString &channel, const QString &method)
    : std::runtime_error(QStringLiteral("No implementation of %1 on channel %2").arg(method, channel).toStdString())
{
}

// The messenger is kept as a plain pointer and not owned, so it must outlive the calls made
// through this channel.
PlatformChannel::PlatformChannel(engine::AppMessenger &messenger, QString name) : m_messenger(&messenger), m_name(std::move(name))
{
}

QFuture<engine::Value> PlatformChannel::invoke(const QString &method, const engine::Value &arguments) const
{
    // A QPromise can be moved but not copied; sharing it lets the callback be copied and keeps the
    // promise alive until the reply.
    auto promise = std::make_shared<QPromise<engine::Value>>();
    QFuture<engine::Value> future = promise->future();
    promise->start();
    // The callback holds copies of the channel and method names, so it does not depend on this
    // object still existing when the reply comes.
    m_messenger->invokeMethod(m_name, {method, arguments}, nullptr,
                              [promise, channel = m_name, method](const engine::MethodReply &reply) {
                                  switch (reply.kind) {
                                  case engine::MethodReply::Kind::success: promise->addResult(reply.result); break;
                                  case engine::MethodReply::Kind::error:
                                      promise->setException(failureOf(reply));
                                      break;
                                  case engine::MethodReply::Kind::notImplemented:
                                      promise->setException(std::make_exception_ptr(MissingPluginException(channel, method)));
                                      break;
                                  }
                                  // Needed after an exception as well as after a result: the
                                  // future is finished only from here.
                                  promise->finish();
                              });
    return future;
}

} // namespace tovrik
