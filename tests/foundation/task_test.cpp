/*
 * Covers Either, which holds a failure on the left or a value on the right, and tasks, which
 * describe work that begins only when run. The later tests join the two: work that throws becomes
 * a left, and steps bound to a task are skipped once it has failed. Each task is run and awaited
 * in the test, so the checks see finished results.
 */
#include "foundation/stream.h"
#include "foundation/task.h"
#include "support/event_loop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

using namespace foundation;

TEST(EitherTest, FoldMapAndFlatMapFollowTheSide)
{
    Either<QString, int> ok = Right(2);
    Either<QString, int> bad = Left(QStringLiteral("boom"));

    EXPECT_EQ(ok.map([](int v) { return v * 10; }).right(), 20);
    EXPECT_EQ(bad.map([](int v) { return v * 10; }).left(), "boom");
    // Only the failure side is changed here: the size of "boom" is 4.
    EXPECT_EQ(bad.mapLeft([](const QString &s) { return s.size(); }).left(), 4);
    EXPECT_EQ(ok.fold([](const QString &) { return -1; }, [](int v) { return v; }), 2);
    EXPECT_EQ(bad.getOrElse(7), 7);
    // A step may turn a success into a failure, so the 2 on the right comes out as the text "2" on
    // the left.
    auto chained = ok.flatMap([](int v) -> Either<QString, int> { return Left(QString::number(v)); });
    EXPECT_EQ(chained.left(), "2");
    // The extra parentheses keep the comma of the template arguments from splitting the macro's
    // arguments.
    EXPECT_EQ(ok, (Either<QString, int>(Right(2))));
    EXPECT_FALSE(ok == bad);
}

TEST(TaskTest, BuildingDoesNothingAndEachRunRunsAgain)
{
    std::atomic<int> runs = 0;
    auto task = Task<int>::background([&runs] { return ++runs; });
    testsupport::drainEvents();
    EXPECT_EQ(runs.load(), 0);
    EXPECT_EQ(testsupport::await(task.run()), 1);
    EXPECT_EQ(testsupport::await(task.run()), 2);

    // Mapping stores no earlier result. Running the mapped task runs the original a third time,
    // and 3 times 100 gives 300.
    auto mapped = task.map([](int v) { return v * 100; });
    EXPECT_EQ(runs.load(), 2);
    EXPECT_EQ(testsupport::await(mapped.run()), 300);
}

TEST(TaskTest, FlatMapChainsTasks)
{
    auto task = Task<int>::of(4).flatMap([](int v) { return Task<QString>::background([v] { return QString::number(v * 2); }); });
    EXPECT_EQ(testsupport::await(task.run()), "8");
}

TEST(TaskEitherTest, TryCatchTurnsThrowsIntoFailures)
{
    auto toText = [](std::exception_ptr e) { return describeException(e); };
    auto fails = tryCatch<QString, int>([]() -> int { throw std::runtime_error("disk full"); }, toText);
    // The work may return a future instead of a value. What is thrown later inside that future is
    // turned into a failure as well, and the result is not a future within a task.
    auto failsLater = tryCatch<QString, int>(
        [] { return QtConcurrent::run([]() -> int { throw std::runtime_error("late"); }); }, toText);
    auto works = tryCatch<QString, int>([] { return 5; }, toText);

    EXPECT_EQ(testsupport::await(fails.run()).left(), "disk full");
    EXPECT_EQ(testsupport::await(failsLater.run()).left(), "late");
    EXPECT_EQ(testsupport::await(works.run()).right(), 5);
}

TEST(TaskEitherTest, BindSkipsAfterFailure)
{
    std::atomic<int> secondRuns = 0;
    auto second = [&secondRuns](int v) {
        ++secondRuns;
        return rightTask<QString, int>(v + 1);
    };
    EXPECT_EQ(testsupport::await(bindRight(rightTask<QString, int>(1), second).run()).right(), 2);
    EXPECT_EQ(testsupport::await(bindRight(leftTask<QString, int>("no"), second).run()).left(), "no");
    // Two binds were run, but only the one that started from a success called the step.
    EXPECT_EQ(secondRuns.load(), 1);
    EXPECT_EQ(testsupport::await(mapRight(rightTask<QString, int>(3), [](int v) { return v * 2; }).run()).right(), 6);
    EXPECT_EQ(testsupport::await(mapFailure(leftTask<QString, int>("x"), [](const QString &s) { return s + "!"; }).run()).left(), "x!");
}
