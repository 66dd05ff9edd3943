/*
 * Checks two separate guards around the register file. A table of failures goes through
 * fileProblemOf, which weighs the exception against the path and the disk and gives a cause or
 * nothing. The second test follows one file through its life, since the mark beside it is the only
 * memory that it once held data; its steps build on each other and can't be reordered.
 */
#include "tovrik/infrastructure/database/file_problem.h"

#include "replivo/database/damage_watch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <system_error>

using namespace tovrik;

namespace {

// The cause a user can act on, from SQLite's codes, the file system's and what is on disk now.
TEST(FileProblemTest, TellsTheCauseFromTheFailureAndTheFileSystem)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("tovrik.db");
    // The temporary QFile closes at once, leaving an empty plain file. Two cases below need a path
    // that runs into a file where a folder is expected.
    QFile(dir.filePath("blocker")).open(QIODevice::WriteOnly);
    // A cause of nullopt means that no problem may be reported for the failure.
    struct Case {
        const char *what;
        std::exception_ptr failure;
        QString file;
        bool isFolder;
        std::optional<FileProblemCause> cause;
    };
    const auto sqlite = [](int code) { return std::make_exception_ptr(replivo::SqliteException(code, "sqlite says so")); };
    // SQLITE_CORRUPT_INDEX is 779, that is 11 + 3 * 256: its low byte is SQLITE_CORRUPT (11), so
    // both rows must give the same cause. The runtime_error rows carry no code. With "blocker" in
    // the path the disk alone tells notAFolder; the last row, with an ordinary path, gives
    // nothing.
    const QList<Case> cases{
        {"disk full during a write", sqlite(SQLITE_FULL), file, false, FileProblemCause::diskFull},
        {"damaged", sqlite(SQLITE_CORRUPT), file, false, FileProblemCause::damaged},
        {"damaged, extended code", sqlite(SQLITE_CORRUPT_INDEX), file, false, FileProblemCause::damaged},
        {"a refused write of a damaged file", std::make_exception_ptr(replivo::DatabaseDamagedError("x")), file, false,
         FileProblemCause::damaged},
        {"not a database", sqlite(SQLITE_NOTADB), file, false, FileProblemCause::notADatabase},
        {"read-only", sqlite(SQLITE_READONLY), file, false, FileProblemCause::noPermission},
        {"no space, from the file system", std::make_exception_ptr(std::system_error(ENOSPC, std::generic_category())), file, false,
         FileProblemCause::diskFull},
        {"a file where the folder belongs", std::make_exception_ptr(std::runtime_error("cannot create")), dir.filePath("blocker"), true,
         FileProblemCause::notAFolder},
        {"a file inside a file", std::make_exception_ptr(std::runtime_error("cannot open")), dir.filePath("blocker/tovrik.db"), false,
         FileProblemCause::notAFolder},
        {"an emptied register", std::make_exception_ptr(RegisterEmptiedError("emptied")), file, false, FileProblemCause::emptied},
        {"a busy database", sqlite(SQLITE_BUSY), file, false, std::nullopt},
        {"anything else", std::make_exception_ptr(std::runtime_error("other")), file, false, std::nullopt},
    };
    for (const Case &c : cases) {
        const std::optional<FileProblem> problem = fileProblemOf(c.failure, c.file, c.isFolder);
        EXPECT_EQ(problem.has_value(), c.cause.has_value()) << c.what;
        if (problem && c.cause) {
            EXPECT_EQ(problem->cause, *c.cause) << c.what;
            // The path is reported as it was passed in: for "blocker/tovrik.db" the whole path,
            // not the blocking parent.
            EXPECT_EQ(problem->file, c.file) << c.what;
        }
    }
}

// The mark of a register that held data: set once the file holds anything; an empty or missing
// file with the mark stops start-up, one without it (a first start) does not.
TEST(FileProblemTest, AnEmptiedRegisterIsToldOnlyAfterItHeldData)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("tovrik.db");
    EXPECT_NO_THROW(checkRegisterNotEmptied(file));
    markRegisterPresent(file);
    EXPECT_FALSE(QFile::exists(registerMarkOf(file))) << "nothing there to mark";
    QFile db(file);
    ASSERT_TRUE(db.open(QIODevice::WriteOnly));
    // These 15 bytes are no usable database. Holding anything is enough for the mark.
    db.write("SQLite format 3");
    db.close();
    markRegisterPresent(file);
    EXPECT_TRUE(QFile::exists(registerMarkOf(file)));
    EXPECT_NO_THROW(checkRegisterNotEmptied(file));
    // Truncating leaves a file of 0 bytes while the mark from the step before stays.
    ASSERT_TRUE(db.open(QIODevice::WriteOnly | QIODevice::Truncate));
    db.close();
    EXPECT_THROW(checkRegisterNotEmptied(file), RegisterEmptiedError);
    // The mark is a file of its own, so it outlives the register and a missing file is told like
    // an emptied one.
    QFile::remove(file);
    EXPECT_THROW(checkRegisterNotEmptied(file), RegisterEmptiedError);
}

} // namespace
