/*
 * Covers the per-path registry that gives databases of one file the same pair of mutexes, and the
 * mutex itself: waiters get the lock in the order they asked, may give up after a timeout, and
 * pass it on even when their work throws.
 */
#include "replivo/database/active_database_group.h"

#include "foundation/ids.h"
#include "support/event_loop.h"

#include <gtest/gtest.h>

using namespace replivo;
using namespace std::chrono_literals;

TEST(ActiveDatabaseGroup, OneGroupPerPathCountedByReference)
{
    // The registry lives as long as the process: each run of the test takes paths of its own.
    const QString path = QStringLiteral("/group-test/%1").arg(foundation::Ids::uuidV4());
    auto first = ActiveDatabaseGroup::referenceDatabase(path + QStringLiteral("/a.db"));
    auto again = ActiveDatabaseGroup::referenceDatabase(path + QStringLiteral("/a.db"));
    auto other = ActiveDatabaseGroup::referenceDatabase(path + QStringLiteral("/b.db"));
    EXPECT_EQ(first, again);
    EXPECT_EQ(first->referenceCount(), 2);
    EXPECT_EQ(other->referenceCount(), 1);
    EXPECT_EQ(first->syncMutex()->name(), path + QStringLiteral("/a.db-sync"));
    EXPECT_EQ(first->crudMutex()->name(), path + QStringLiteral("/a.db-crud"));
}

TEST(AsyncMutex, HandsTheLockOnInOrderAndTimesOutWaiters)
{
    AsyncMutex mutex(QStringLiteral("m"));
    QList<int> order;
    testsupport::await(mutex.lock());

    // First in the queue, but gone by the time of the unlock: the lock has to pass to the next
    // waiter instead.
    QFuture<void> late = mutex.lock(20ms);
    QFuture<int> queued = mutex.synchronized([&] {
        order.append(2);
        return 2;
    });
    // The declared return type makes this a callback that answers with a future yet throws before
    // returning one; the error has to come out of the outer future.
    QFuture<void> failing = mutex.synchronized([]() -> QFuture<void> { throw std::runtime_error("inside"); });
    QFuture<void> after = mutex.synchronized([&] { order.append(3); });

    testsupport::processEventsUntil([&] { return late.isFinished(); });
    EXPECT_THROW(late.waitForFinished(), LockTimeoutError);
    EXPECT_TRUE(order.isEmpty());

    // Added while the lock is still held, so 1 comes first only if the queued callbacks really
    // waited.
    order.append(1);
    mutex.unlock();
    EXPECT_EQ(testsupport::await(queued), 2);
    EXPECT_THROW(testsupport::await(failing), std::runtime_error);
    testsupport::await(after);
    EXPECT_EQ(order, (QList<int>{1, 2, 3}));
    EXPECT_FALSE(mutex.isLocked()) << "released after the failing holder too";
}
