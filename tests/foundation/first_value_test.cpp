/*
 * Checks that firstValue() turns a stream into a future of its first value, ignoring later ones,
 * and that an empty or failed stream makes the future throw.
 */
#include "foundation/first_value.h"

#include "support/event_loop.h"

#include <QtConcurrent/QtConcurrentRun>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace foundation;

namespace {

TEST(FirstValue, TakesTheFirstValueOrFails)
{
    EXPECT_EQ(testsupport::await(firstValue(Stream<int>::fromValues({3, 4}))), 3);
    EXPECT_THROW(testsupport::await(firstValue(Stream<int>::empty())), std::runtime_error);
    EXPECT_THROW(testsupport::await(firstValue(Stream<int>::error(std::make_exception_ptr(std::logic_error("broken"))))), std::logic_error);
}

TEST(FirstValue, AWorkerThreadWithoutEventLoopStillGetsItsValue)
{
    QFuture<QFuture<int>> started = QtConcurrent::run([] { return firstValue(Stream<int>::value(5)); });
    // Waits for the worker function only; the inner future it returned is awaited below.
    started.waitForFinished();
    EXPECT_EQ(testsupport::await(started.result()), 5);
}

} // namespace
