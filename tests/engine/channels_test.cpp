/*
 * Sends method calls both ways between the application side and the platform side of one engine
 * and checks what the caller gets back. A call through app() reaches the handler set on a
 * pluginChannel() of the same name, and its reply arrives only when the event loop runs, so the
 * tests pump events before they look at the result. A missing handler, an exception or a forgotten
 * answer still has to produce a reply, while an answer for a caller or an engine that is gone has
 * to vanish quietly. The error hook tests use failures thrown by application code and during event
 * delivery.
 */
#include "engine/engine.h"
#include "engine/engine_view.h"
#include "engine/method_channel.h"
#include "engine/uncaught_errors.h"

#include "support/event_loop.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QEvent>
#include <QThread>

#include <optional>
#include <stdexcept>
#include <thread>

using engine::MethodCall;
using engine::MethodReply;
using engine::MethodResult;
using engine::Value;
using testsupport::processEventsUntil;

namespace {

class ChannelsTest : public ::testing::Test {
protected:
    engine::AppMessenger &app() { return engine.appEngine().messenger(); }

    // Each call builds a new channel object. Most tests set a handler on such a temporary and
    // still expect it to answer afterwards, so a handler must not depend on the channel object's
    // lifetime.
    engine::MethodChannel pluginChannel(const QString &name) { return {engine.messenger().platformSide(), name}; }

    // Calls a method as the application and waits for its one reply.
    MethodReply call(const QString &channel, const QString &method, const Value &arguments = {})
    {
        std::optional<MethodReply> reply;
        app().invokeMethod(channel, {method, arguments}, nullptr, [&](const MethodReply &r) { reply = r; });
        EXPECT_TRUE(processEventsUntil([&] { return reply.has_value(); }));
        // If no reply came, the expectation above has already failed; the made-up error spares the
        // tests from reading an empty optional.
        return reply.value_or(MethodReply::error(QStringLiteral("test"), QStringLiteral("no reply")));
    }

    // The view is declared before the engine that receives its address, so it is destroyed after
    // the engine.
    engine::EngineView view;
    engine::Engine engine{engine::EngineProject(QDir::tempPath()), &view};
};

TEST_F(ChannelsTest, AnUnknownChannelOrMethodAnswersNotImplemented)
{
    EXPECT_EQ(call(QStringLiteral("nobody/here"), QStringLiteral("ping")).kind, MethodReply::Kind::notImplemented);

    engine::MethodChannel echo = pluginChannel(QStringLiteral("test/echo"));
    echo.setMethodCallHandler([](const MethodCall &c, MethodResult result) {
        if (c.method == u"echo")
            result.success(c.arguments);
        else
            result.notImplemented();
    });
    // Here a handler exists but turns the method down, and the caller must see the same kind of
    // reply as for a channel without a handler.
    EXPECT_EQ(call(QStringLiteral("test/echo"), QStringLiteral("shout")).kind, MethodReply::Kind::notImplemented);
    const MethodReply echoed = call(QStringLiteral("test/echo"), QStringLiteral("echo"), QStringLiteral("žluťoučký"));
    EXPECT_EQ(echoed.kind, MethodReply::Kind::success);
    EXPECT_EQ(echoed.result, Value(QStringLiteral("žluťoučký")));

    // A removed handler no longer answers.
    echo.setMethodCallHandler({});
    EXPECT_EQ(call(QStringLiteral("test/echo"), QStringLiteral("echo")).kind, MethodReply::Kind::notImplemented);
}

TEST_F(ChannelsTest, AThrowingHandlerAnswersAnErrorAndTheChannelGoesOn)
{
    int calls = 0;
    pluginChannel(QStringLiteral("test/fragile")).setMethodCallHandler([&](const MethodCall &, MethodResult result) {
        // Only the first call throws. The second returns the counter, so the value 2 expected at
        // the end shows that the same handler was reached again.
        if (++calls == 1)
            throw std::runtime_error("disk on fire");
        result.success(calls);
    });
    const MethodReply failed = call(QStringLiteral("test/fragile"), QStringLiteral("write"));
    EXPECT_EQ(failed.kind, MethodReply::Kind::error);
    EXPECT_EQ(failed.errorCode, QStringLiteral("exception"));
    EXPECT_EQ(failed.errorMessage, QStringLiteral("disk on fire"));
    EXPECT_EQ(call(QStringLiteral("test/fragile"), QStringLiteral("write")).result, Value(2));
}

TEST_F(ChannelsTest, AThrowingApplicationHandlerAnswersAnErrorAndReachesTheErrorHook)
{
    QStringList hooked;
    engine.appEngine().setErrorHook([&](std::exception_ptr error, const QString &context) {
        hooked.append(engine::describeError(error) + QStringLiteral(" @ ") + context);
    });
    // This is the opposite direction: the application handles the call and the platform side makes
    // it. The exception has to go two ways, to the caller as an error reply and to the hook with
    // its context.
    app().setMethodCallHandler(QStringLiteral("test/drops"), [](const MethodCall &, engine::ReplyCallback) {
        throw std::runtime_error("bad drop");
    });

    std::optional<MethodReply> reply;
    pluginChannel(QStringLiteral("test/drops")).invokeMethod(QStringLiteral("dropped"), {}, [&](const MethodReply &r) { reply = r; });
    ASSERT_TRUE(processEventsUntil([&] { return reply.has_value(); }));
    EXPECT_EQ(reply->errorCode, QStringLiteral("exception"));
    // This is an ASSERT because first() on an empty list is not allowed.
    ASSERT_EQ(hooked.size(), 1);
    EXPECT_TRUE(hooked.first().startsWith(QStringLiteral("bad drop @ ")));
    EXPECT_TRUE(hooked.first().contains(QStringLiteral("test/drops")));
}

TEST_F(ChannelsTest, EveryCallGetsExactlyOneReplyOnTheMainThread)
{
    // Answering twice: the second answer is ignored.
    pluginChannel(QStringLiteral("test/twice")).setMethodCallHandler([](const MethodCall &, MethodResult result) {
        result.success(1);
        result.success(2);
    });
    int replies = 0;
    app().invokeMethod(QStringLiteral("test/twice"), {QStringLiteral("go"), {}}, nullptr, [&](const MethodReply &r) {
        ++replies;
        EXPECT_EQ(r.result, Value(1));
    });
    // The handler is already set at this point, yet the reply must not arrive inside invokeMethod;
    // a caller can rely on its own code after the call running first.
    EXPECT_EQ(replies, 0) << "replies arrive after the call returned";
    // Draining all events, rather than waiting for the first reply, gives a wrongly sent second
    // reply the chance to be counted.
    testsupport::drainEvents();
    EXPECT_EQ(replies, 1);

    // Letting go of the reply without answering answers with an error.
    pluginChannel(QStringLiteral("test/silent")).setMethodCallHandler([](const MethodCall &, MethodResult) {});
    // The handler's unnamed MethodResult is destroyed when the handler returns, and that is what
    // triggers the error.
    EXPECT_EQ(call(QStringLiteral("test/silent"), QStringLiteral("go")).errorCode, QStringLiteral("unanswered"));

    // An answer from another thread is delivered on the main thread.
    std::thread worker;
    pluginChannel(QStringLiteral("test/threaded")).setMethodCallHandler([&](const MethodCall &, MethodResult result) {
        // The thread's lambda holds its own copy of result. Without it the last one would go away
        // as the handler returns, and the call would be answered as "unanswered".
        worker = std::thread([result] { result.success(QStringLiteral("from a worker")); });
    });
    QThread *deliveredOn = nullptr;
    std::optional<MethodReply> reply;
    app().invokeMethod(QStringLiteral("test/threaded"), {QStringLiteral("go"), {}}, nullptr, [&](const MethodReply &r) {
        deliveredOn = QThread::currentThread();
        reply = r;
    });
    // EXPECT and not ASSERT, because an early return would skip the join, and destroying a thread
    // that is still joinable ends the program.
    EXPECT_TRUE(processEventsUntil([&] { return reply.has_value(); }));
    worker.join();
    EXPECT_EQ(deliveredOn, QCoreApplication::instance()->thread());
    EXPECT_EQ(reply->result, Value(QStringLiteral("from a worker")));
}

TEST_F(ChannelsTest, AReplyForACallerThatIsGoneIsDropped)
{
    std::optional<MethodResult> pending;
    // Keeping a copy in pending leaves the call open after the handler returns, so the test can
    // choose when to answer.
    pluginChannel(QStringLiteral("test/slow")).setMethodCallHandler([&](const MethodCall &, MethodResult result) { pending = result; });

    bool delivered = false;
    auto *caller = new QObject;
    app().invokeMethod(QStringLiteral("test/slow"), {QStringLiteral("go"), {}}, caller, [&](const MethodReply &) { delivered = true; });
    ASSERT_TRUE(processEventsUntil([&] { return pending.has_value(); }));
    // The caller goes away after the call has reached its handler but before the answer, so it is
    // the reply, not the call, that has lost its receiver.
    delete caller;
    pending->success(QStringLiteral("late"));
    testsupport::drainEvents();
    EXPECT_FALSE(delivered);
}

// The fixture is not used because the engine has to be destroyed in the middle of the test, at the
// end of the inner scope.
TEST(Channels, AReplyAfterTheEngineShutDownIsDropped)
{
    // Both variables are declared outside that scope: the open result outlives the engine, and
    // delivered can still be written by a late callback.
    std::optional<MethodResult> pending;
    bool delivered = false;
    {
        engine::Engine shortLived(engine::EngineProject(QDir::tempPath()), nullptr);
        engine::MethodChannel(shortLived.messenger().platformSide(), QStringLiteral("test/slow"))
            .setMethodCallHandler([&](const MethodCall &, MethodResult result) { pending = result; });
        shortLived.appEngine().messenger().invokeMethod(QStringLiteral("test/slow"), {QStringLiteral("go"), {}}, nullptr,
                                                        [&](const MethodReply &) { delivered = true; });
        ASSERT_TRUE(processEventsUntil([&] { return pending.has_value(); }));
    }
    pending->success();
    // Letting go of the result is tested after the shutdown as well, since dropping one normally
    // has an effect of its own, the "unanswered" error.
    pending.reset();
    testsupport::drainEvents();
    EXPECT_FALSE(delivered);
}

TEST_F(ChannelsTest, ACallSentBeforeItsHandlerIsRegisteredStillReachesIt)
{
    std::optional<MethodReply> reply;
    app().invokeMethod(QStringLiteral("test/late"), {QStringLiteral("go"), {}}, nullptr, [&](const MethodReply &r) { reply = r; });
    // The handler is set after the call was sent but before any event is processed, so the handler
    // must be looked up on delivery and not on sending.
    pluginChannel(QStringLiteral("test/late")).setMethodCallHandler([](const MethodCall &, MethodResult result) { result.success(true); });
    ASSERT_TRUE(processEventsUntil([&] { return reply.has_value(); }));
    EXPECT_EQ(reply->result, Value(true));
}

TEST_F(ChannelsTest, AFailureEscapingAnEventReachesTheErrorHook)
{
    QStringList hooked;
    engine.appEngine().setErrorHook([&](std::exception_ptr error, const QString &context) {
        hooked.append(engine::describeError(error) + QStringLiteral(" @ ") + context);
    });
    QObject receiver;
    QEvent event(QEvent::User);
    // The hook is expected to have run by the time deliverGuarded returns, as no events are
    // processed before hooked is checked. The context must name the receiver's class, here
    // QObject.
    const bool handled = engine::deliverGuarded(&receiver, &event, []() -> bool { throw std::runtime_error("paint failed"); });
    EXPECT_FALSE(handled);
    ASSERT_EQ(hooked.size(), 1);
    EXPECT_TRUE(hooked.first().startsWith(QStringLiteral("paint failed @ ")));
    EXPECT_TRUE(hooked.first().contains(QStringLiteral("QObject")));

    // A hook that fails itself does not take the program down.
    engine.appEngine().setErrorHook([](std::exception_ptr, const QString &) { throw std::logic_error("hook broken"); });
    EXPECT_FALSE(engine::deliverGuarded(&receiver, &event, []() -> bool { throw std::runtime_error("again"); }));
}

} // namespace
