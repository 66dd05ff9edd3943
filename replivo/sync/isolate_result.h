#pragma once

#include "replivo/database/assertion_error.h"
#include "replivo/sync/message_port.h"

#include <QFuture>
#include <QPromise>

#include <exception>
#include <memory>
#include <stdexcept>

namespace replivo {

// A request to the other thread failed because that side ended before it answered.
class IsolateTerminatedError : public std::runtime_error {
public:
    IsolateTerminatedError() : std::runtime_error("The answering side ended before it answered") {}
};

// The answer to one request: success with a value, or failure with the error and its stack trace.
struct IsolateReply {
    bool success = false;
    QVariant value;
    std::exception_ptr error;
    QString stackTrace;

    static IsolateReply ok(QVariant value = {}) { return IsolateReply{true, std::move(value), nullptr, {}}; }
    static IsolateReply failed(std::exception_ptr error, QString stackTrace = {})
    {
        return IsolateReply{false, {}, std::move(error), std::move(stackTrace)};
    }
};

} // namespace replivo

// Declared before the first use below: a metatype declared after a use is an error for clang.
Q_DECLARE_METATYPE(replivo::IsolateReply)

namespace replivo {

// The reply that stands for the answering side's end.
inline QVariant abortedReply() { return QVariant(QStringLiteral("aborted")); }

// One request's reply: a one-shot port on the requesting thread (made where this is made) and the
// pending result. The first message on the port decides it: a success gives its value (a T held
// in the QVariant; nothing for void), a failure raises its error, the text "aborted" raises
// IsolateTerminatedError, anything else an AssertionError "Invalid response: " and the message.
// The port closes after that first message.
template <typename T>
class IsolateResult {
public:
    IsolateResult() : m_state(std::make_shared<State>())
    {
        m_state->promise.start();
        // The port's handler keeps the state until the reply has come (closing the port lets it go).
        std::shared_ptr<State> state = m_state;
        m_state->port.listen([state](const QVariant &message) { state->settle(message); });
    }

    // The reply handle to put into the request message.
    SendPort completer() const { return m_state->port.sendPort(); }
    QFuture<T> future() const { return m_state->promise.future(); }
    // Gives up waiting: the result fails with IsolateTerminatedError unless it is already settled.
    void abandon() const { m_state->settle(abortedReply()); }
    bool settled() const { return m_state->settled; }

private:
    struct State {
        ReceivePort port;
        QPromise<T> promise;
        bool settled = false;

        void settle(const QVariant &message)
        {
            if (settled)
                return;
            settled = true;
            port.close();
            try {
                if (message.metaType() == QMetaType::fromType<IsolateReply>()) {
                    const IsolateReply reply = message.value<IsolateReply>();
                    if (!reply.success)
                        std::rethrow_exception(reply.error ? reply.error : std::make_exception_ptr(std::runtime_error("unknown failure")));
                    if constexpr (!std::is_void_v<T>)
                        promise.addResult(reply.value.value<T>());
                } else if (message.metaType() == QMetaType::fromType<QString>() && message.toString() == QLatin1String("aborted")) {
                    throw IsolateTerminatedError();
                } else {
                    throw AssertionError(QStringLiteral("Invalid response: ") + describe(message));
                }
            } catch (...) {
                promise.setException(std::current_exception());
            }
            promise.finish();
        }

        static QString describe(const QVariant &message)
        {
            const QString text = message.toString();
            return text.isEmpty() && message.metaType().isValid() ? QString::fromLatin1(message.metaType().name()) : text;
        }
    };

    std::shared_ptr<State> m_state;
};

} // namespace replivo
