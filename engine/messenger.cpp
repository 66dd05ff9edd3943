/*
 * Carries messages between two sides as queued work on the main thread. An endpoint's send posts a
 * dispatch, which looks up the handler in the other side's table and hands it a reply function;
 * the answer is posted back in the same way. The messenger owns the shared state, while endpoints,
 * posted work and replies hold it weakly and lock it just while they use it, so work still queued
 * when the messenger goes does nothing.
 */
#include "engine/messenger.h"

#include "engine/message_codec.h"
#include "engine/uncaught_errors.h"

#include <QCoreApplication>
#include <QHash>
#include <QtDebug>

#include <atomic>

namespace engine {

// The values index State::handlers: platform is 0, app is 1.
enum class Messenger::Side { platform, app };

namespace {

using Side = Messenger::Side;

// Work posted after the application object is gone has no event loop left to run on: dropped.
void postToMainThread(std::function<void()> work)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
}

QString sideName(Side side)
{
    return side == Side::app ? QStringLiteral("application") : QStringLiteral("plug-in");
}

} // namespace

struct Messenger::State {
    QHash<QString, BinaryMessageHandler> handlers[2];
    ErrorReporter appErrors;

    QHash<QString, BinaryMessageHandler> &table(Side side) { return handlers[static_cast<int>(side)]; }

    // A failure of code on `side`: the application's go to its reporter; the plug-ins' failures
    // have answered their caller already and are only noted.
    void reportFailure(Side side, const std::exception_ptr &error, const QString &context) const
    {
        if (side == Side::app) {
            if (appErrors)
                appErrors(error, context);
            else
                UncaughtErrors::report(error, context);
            return;
        }
        qWarning().noquote() << "Plug-in failure in" << context << ":" << describeError(error);
    }
};

namespace {

// The one answer to one message. Copies of the reply function share it; the first answer is
// posted to the sender, later ones are ignored, and letting go of it unanswered answers with an
// error.
class ReplyOnce {
public:
    ReplyOnce(std::weak_ptr<Messenger::State> state, BinaryReply onReply, Side senderSide, QString channel)
        : m_state(std::move(state)), m_onReply(std::move(onReply)), m_senderSide(senderSide),
          m_channel(std::move(channel))
    {
    }

    // Runs when the last copy of the reply function is gone. dispatch holds a reference of its
    // own, so that is never before the handler has returned or thrown.
    ~ReplyOnce()
    {
        if (!m_answered.load())
            answer(MessageCodec::encodeReply(
                MethodReply::error(QStringLiteral("unanswered"), QStringLiteral("The handler did not answer"))));
    }

    bool answered() const { return m_answered.load(); }

    void answer(const QByteArray &reply)
    {
        // The exchange tests and claims in one step, so of two threads answering at once just one
        // posts its reply. A sender without a callback stops here too.
        if (m_answered.exchange(true) || !m_onReply)
            return;
        // Captures copies and not this: the destructor may be the caller, and the object can be
        // gone when the work runs.
        postToMainThread([state = m_state, onReply = m_onReply, reply, side = m_senderSide, channel = m_channel] {
            const std::shared_ptr<Messenger::State> alive = state.lock();
            if (!alive)
                return;
            try {
                onReply(reply);
            } catch (...) {
                alive->reportFailure(side, std::current_exception(), QStringLiteral("the reply callback of channel ") + channel);
            }
        });
    }

private:
    std::weak_ptr<Messenger::State> m_state;
    BinaryReply m_onReply;
    Side m_senderSide;
    QString m_channel;
    std::atomic<bool> m_answered{false};
};

void dispatch(const std::shared_ptr<Messenger::State> &state, Side target, const QString &channel,
              const QByteArray &message, BinaryReply onReply)
{
    const Side sender = target == Side::app ? Side::platform : Side::app;
    auto once = std::make_shared<ReplyOnce>(state, std::move(onReply), sender, channel);
    // A copy, so a handler that replaces or removes its own registration keeps running on an
    // intact function.
    const BinaryMessageHandler handler = state->table(target).value(channel);
    if (!handler) {
        // Empty bytes are the encoding of "not implemented".
        once->answer({});
        return;
    }
    try {
        handler(message, [once](const QByteArray &reply) { once->answer(reply); });
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // The reference held here makes the sender get "exception" and not the destructor's
        // "unanswered". A handler that answered before throwing keeps its answer, and the failure
        // is reported either way.
        if (!once->answered())
            once->answer(MessageCodec::encodeReply(MethodReply::error(QStringLiteral("exception"), describeError(error))));
        state->reportFailure(target, error, QStringLiteral("the %1 handler of channel %2").arg(sideName(target), channel));
    }
}

} // namespace

class Messenger::Endpoint final : public BinaryMessenger {
public:
    Endpoint(std::weak_ptr<State> state, Side own) : m_state(std::move(state)), m_own(own) {}

    void send(const QString &channel, const QByteArray &message, BinaryReply onReply) override
    {
        const Side target = m_own == Side::app ? Side::platform : Side::app;
        postToMainThread([state = m_state, target, channel, message, onReply = std::move(onReply)]() mutable {
            if (const std::shared_ptr<State> alive = state.lock())
                dispatch(alive, target, channel, message, std::move(onReply));
        });
    }

    // Takes effect at once, and a new handler replaces the channel's earlier one. The tables have
    // no lock and dispatch reads them on the main thread, so call this there.
    void setMessageHandler(const QString &channel, BinaryMessageHandler handler) override
    {
        const std::shared_ptr<State> alive = m_state.lock();
        if (!alive)
            return;
        if (handler)
            alive->table(m_own).insert(channel, std::move(handler));
        else
            alive->table(m_own).remove(channel);
    }

private:
    std::weak_ptr<State> m_state;
    Side m_own;
};

// Relies on m_state being declared before the endpoints: members are initialised in declaration
// order, and both endpoints are built from it.
Messenger::Messenger()
    : m_state(std::make_shared<State>()), m_platformSide(std::make_unique<Endpoint>(m_state, Side::platform)),
      m_appSide(std::make_unique<Endpoint>(m_state, Side::app))
{
}

// Defined here because destroying the endpoints needs the complete Endpoint type, which the header
// only declares.
Messenger::~Messenger() = default;

BinaryMessenger &Messenger::platformSide()
{
    return *m_platformSide;
}

BinaryMessenger &Messenger::appSide()
{
    return *m_appSide;
}

void Messenger::setAppErrorReporter(ErrorReporter reporter)
{
    m_state->appErrors = std::move(reporter);
}

} // namespace engine
