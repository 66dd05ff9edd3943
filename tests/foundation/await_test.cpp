#include "support/event_loop.h"

#include <QPromise>
#include <gtest/gtest-spi.h>

// A future that never finishes fails the waiting test with a message and stops it, instead of
// blocking the test run for ever.
TEST(AwaitTest, AFutureThatNeverFinishesFailsTheTestWithAMessage)
{
    QPromise<int> never;
    never.start();
    EXPECT_NONFATAL_FAILURE(EXPECT_THROW(testsupport::await(never.future(), 50), testsupport::AwaitTimedOut),
                            "the future did not finish within 50 ms");
    QPromise<void> neverVoid;
    neverVoid.start();
    EXPECT_NONFATAL_FAILURE(EXPECT_THROW(testsupport::await(neverVoid.future(), 50), testsupport::AwaitTimedOut),
                            "the future did not finish within 50 ms");
    never.finish();
    neverVoid.finish();
}
