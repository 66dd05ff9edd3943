/*
 * Checks small helpers that other code leans on: enum macros that derive names and indexes from
 * one declaration, a macro that leaves a function at the first failed Either, futures that start
 * out failed, and checks that stop the program. The enums and the two parsing functions are
 * samples made for these tests. The tests of failing checks are built only where ORDOVA_CHECKS is
 * defined.
 */
#include "foundation/checks.h"
#include "foundation/either.h"
#include "foundation/enum_names.h"
#include "foundation/futures.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace sample {

// Written as real declarations are: over several lines, with a keyword and an underlying type.
ORDOVA_ENUM(Shelf, top,
    middle,
    bottom);
// delete is a keyword, so the enumerator carries an underscore that its name drops: delete_ reads
// as "delete". The quint8 makes the enum one byte wide.
ORDOVA_ENUM_OF(Verb, quint8, create, delete_, update);

} // namespace sample

namespace {

using namespace foundation;
using sample::Shelf;
using sample::Verb;

TEST(EnumNamesTest, NamesIndexesAndTextsComeFromTheOneDeclaration)
{
    EXPECT_EQ(enumNames<Shelf>(), (QStringList{"top", "middle", "bottom"}));
    EXPECT_EQ(enumNames<Verb>(), (QStringList{"create", "delete", "update"}));
    static_assert(enumCount<Verb>() == 3 && sizeof(Verb) == 1);
    EXPECT_EQ(enumText(Verb::delete_), "Verb.delete");
    EXPECT_EQ(enumIndex(Shelf::bottom), 2);
    EXPECT_EQ(enumFromName<Verb>(u"delete"), Verb::delete_);
    // Lookup goes by the derived name, not the enumerator's spelling, and must match exactly, case
    // included.
    EXPECT_EQ(enumFromName<Verb>(u"delete_"), std::nullopt);
    EXPECT_EQ(enumFromName<Shelf>(u"Top"), std::nullopt);
    EXPECT_EQ(enumFromName<Shelf>(u""), std::nullopt);
    EXPECT_EQ(enumFromIndex<Shelf>(1), Shelf::middle);
    // Three enumerators make 0 to 2 the valid indexes. One past the end and a negative one both
    // give nullopt instead of a cast to a value that does not exist.
    EXPECT_EQ(enumFromIndex<Shelf>(3), std::nullopt);
    EXPECT_EQ(enumFromIndex<Shelf>(-1), std::nullopt);
}

Either<QString, int> parsePositive(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // Text that does not parse and a parsed zero or negative number end in the same failure, which
    // quotes the text as given.
    if (!ok || value <= 0)
        return Left(QStringLiteral("not a positive number: ") + text);
    return Right(value);
}

// Two steps: the first failure ends the chain, and the second step never runs after it.
Either<QString, int> sumOfTwo(const QString &first, const QString &second, int &stepsRun)
{
    // Counted before each step, so a step that fails is included: "x" and "3" give 1, "2" and "-1"
    // give 2.
    ++stepsRun;
    ORDOVA_TRY(const int a, parsePositive(first));
    ++stepsRun;
    ORDOVA_TRY(const int b, parsePositive(second));
    return Right(a + b);
}

TEST(EitherTryTest, AnswersTheFirstFailureOrGoesOnWithTheValue)
{
    struct Case {
        const char *first;
        const char *second;
        Either<QString, int> expected;
        int stepsRun;
    };
    const Case cases[] = {
        {"2", "3", Right(5), 2},
        {"x", "3", Left(QStringLiteral("not a positive number: x")), 1},
        {"2", "-1", Left(QStringLiteral("not a positive number: -1")), 2},
    };
    for (const Case &c : cases) {
        int stepsRun = 0;
        EXPECT_EQ(sumOfTwo(c.first, c.second, stepsRun), c.expected) << c.first << " " << c.second;
        EXPECT_EQ(stepsRun, c.stepsRun) << c.first << " " << c.second;
    }
}

TEST(FailedFutureTest, CarriesTheExceptionItWasGiven)
{
    QFuture<int> failed = failedFuture<int>(std::invalid_argument("bad shelf"));
    ASSERT_TRUE(failed.isFinished());
    try {
        // The future is finished already, so this does not block but rethrows the stored
        // exception. Catching it by its own type shows that it was not flattened to a base class.
        failed.waitForFinished();
        FAIL() << "no exception";
    } catch (const std::invalid_argument &error) {
        EXPECT_STREQ(error.what(), "bad shelf");
    }
    // An exception_ptr works too, so an exception caught elsewhere can be passed on without
    // knowing its type.
    QFuture<void> passedOn = failedFuture<void>(std::make_exception_ptr(std::runtime_error("disk full")));
    EXPECT_THROW(passedOn.waitForFinished(), std::runtime_error);
}

#ifdef ORDOVA_CHECKS
TEST(ChecksDeathTest, AFailedCheckStopsTheProgramWithWhereAndWhy)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int size = 2;
    // The expected text is a regular expression, hence the escaped parentheses around the
    // condition's source text.
    EXPECT_DEATH(ORDOVA_ASSERT(size > 3, "the shelf is too short"), "check failed: the shelf is too short \\(size > 3\\)");
    ORDOVA_ASSERT(size == 2, "never fails"); // a holding check does nothing
}

TEST(ChecksDeathTest, AMainThreadObjectUsedFromAWorkerThreadStopsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ORDOVA_ASSERT_MAIN_THREAD("Shelf::put");
    // The thread is joined inside the statement because destroying a joinable std::thread ends the
    // program by itself, which would be a death for the wrong reason.
    EXPECT_DEATH(std::thread([] { ORDOVA_ASSERT_MAIN_THREAD("Shelf::put"); }).join(), "Shelf::put used off the main thread");
}
#endif

} // namespace
