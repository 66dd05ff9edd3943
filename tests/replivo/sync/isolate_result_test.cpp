/*
 * Checks how an `IsolateResult` turns the reply sent to its port into the outcome of a future.
 * Replies are sent from a second thread through `completer()`, and `failureOf` then reduces the
 * future to a string that the table of cases can compare. The last part covers a result given up
 * before its answer came.
 */
#include "replivo/sync/isolate_result.h"

#include "support/event_loop.h"

#include <QThread>

#include <gtest/gtest.h>

using namespace replivo;

namespace {

// The failure text of `future`, "" when it succeeded.
template <typename T>
std::string failureOf(QFuture<T> future)
{
    // Events are processed while waiting, up to two seconds, since the outcome may need this
    // thread's event loop to arrive.
    testsupport::processEventsUntil([&] { return future.isFinished(); }, 2000);
    try {
        // Rethrows the exception stored in the future, which the handlers below turn into text;
        // success falls through to the empty string.
        future.waitForFinished();
    } catch (const IsolateTerminatedError &) {
        return "terminated";
    } catch (const std::exception &e) {
        return e.what();
    }
    return {};
}

} // namespace

TEST(IsolateResult, TheFirstReplyDecidesOnce)
{
    struct Case {
        const char *name;
        QVariant reply;
        std::string failure;
    };
    const QList<Case> cases = {
        {"success", QVariant::fromValue(IsolateReply::ok(QVariant(7))), ""},
        {"failure", QVariant::fromValue(IsolateReply::failed(std::make_exception_ptr(std::runtime_error("no token")))), "no token"},
        {"aborted", abortedReply(), "terminated"},
        {"other", QVariant(QStringLiteral("hello")), "Invalid response: hello"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        IsolateResult<int> result;
        // Answered from another thread, twice: only the first answer counts.
        const SendPort reply = result.completer();
        QThread *answering = QThread::create([reply, c] {
            reply.send(c.reply);
            // Were this second reply to count, the success case would give 8 instead of 7 and the
            // failing cases would report no failure.
            reply.send(QVariant::fromValue(IsolateReply::ok(QVariant(8))));
        });
        answering->start();
        // Joining the thread guarantees that both replies were sent before the future is examined.
        answering->wait();
        delete answering;
        EXPECT_EQ(failureOf(result.future()), c.failure);
        if (c.failure.empty()) {
            EXPECT_EQ(result.future().result(), 7);
        }
    }

    // Given up before any answer: a late answer changes nothing.
    IsolateResult<void> abandoned;
    abandoned.abandon();
    abandoned.completer().send(QVariant::fromValue(IsolateReply::ok()));
    EXPECT_EQ(failureOf(abandoned.future()), "terminated");
}
