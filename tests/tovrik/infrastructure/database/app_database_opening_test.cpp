#include "database_fixture.h"

using namespace testsupport;

namespace {

using AppDatabaseOpeningTest = DatabaseFixture;

// A future keeps one continuation only: callers that wait for the same opening each get a future
// of their own, so none of them is left waiting.
TEST_F(AppDatabaseOpeningTest, EveryStatementStartedBeforeTheOpeningEndsRuns)
{
    open();
    QList<QFuture<replivo::ResultSet>> selects;
    for (int i = 0; i < 3; ++i)
        selects.append(appDatabase->customSelect(QStringLiteral("SELECT ?"), {i}));
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(processEventsUntil([&] { return selects[i].isFinished(); }, 5000)) << "select " << i;
        EXPECT_EQ(selects[i].result().first().at(0).toInt(), i);
    }
    // Once open, later callers go on at once.
    EXPECT_TRUE(appDatabase->opened().isFinished());
}

} // namespace
