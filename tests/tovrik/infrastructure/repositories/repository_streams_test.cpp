#include "tovrik/infrastructure/repositories/repository_streams.h"

#include "support/event_loop.h"

#include <QMutex>
#include <QSet>
#include <gtest/gtest.h>

#include <stdexcept>

// QtCore's object hooks (as used by debugging tools): called as each QObject is made and destroyed.
extern quintptr qtHookData[];

namespace {

using foundation::Stream;

// Counts the QObjects made from now on that are still alive.
class LiveObjects {
public:
    LiveObjects()
    {
        // Deletions already asked for happen first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_add = qtHookData[kAddObject];
        m_remove = qtHookData[kRemoveObject];
        qtHookData[kAddObject] = reinterpret_cast<quintptr>(&added);
        qtHookData[kRemoveObject] = reinterpret_cast<quintptr>(&removed);
    }
    ~LiveObjects()
    {
        qtHookData[kAddObject] = m_add;
        qtHookData[kRemoveObject] = m_remove;
        QMutexLocker lock(&s_mutex);
        s_alive.clear();
    }
    qsizetype count() const
    {
        QMutexLocker lock(&s_mutex);
        return s_alive.size();
    }

private:
    static constexpr int kAddObject = 3;
    static constexpr int kRemoveObject = 4;
    static void added(QObject *object)
    {
        QMutexLocker lock(&s_mutex);
        s_alive.insert(object);
    }
    static void removed(QObject *object)
    {
        QMutexLocker lock(&s_mutex);
        s_alive.remove(object);
    }
    static inline QMutex s_mutex;
    static inline QSet<QObject *> s_alive;
    quintptr m_add;
    quintptr m_remove;
};

// A deferred stream's listening must leave nothing behind however it ends: by the inner stream
// completing, by the listener cancelling, or by the inner stream never being made.
TEST(DeferredStreamTest, NothingStaysAliveAfterTheStreamEnds)
{
    const auto made = [] { return tovrik::readyFuture(Stream<int>::fromValues({1, 2})); };
    const auto failing = []() -> QFuture<Stream<int>> { throw std::runtime_error("no query"); };
    const auto endless = [] { return tovrik::readyFuture(Stream<int>([](const auto &) { return std::function<void()>(); })); };
    for (const auto &[what, make, cancel] : {std::tuple{"completes", std::function<QFuture<Stream<int>>()>(made), false},
                                             std::tuple{"fails to be made", std::function<QFuture<Stream<int>>()>(failing), false},
                                             std::tuple{"cancelled", std::function<QFuture<Stream<int>>()>(endless), true}}) {
        SCOPED_TRACE(what);
        QObject context;
        LiveObjects objects;
        QList<int> values;
        bool ended = false;
        auto subscription = tovrik::deferredStream<int>(make).listen(
            &context, [&](int value) { values.append(value); }, [&](const foundation::StreamError &) { ended = true; },
            [&] { ended = true; });
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return ended || cancel; }));
        if (cancel)
            subscription.cancel();
        testsupport::drainEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(objects.count(), 0);
    }
}

} // namespace
