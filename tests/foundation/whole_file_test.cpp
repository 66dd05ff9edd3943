/*
 * Checks that writeWholeFile and copyWholeFile leave their target either wholly replaced or
 * untouched. The parameterised test runs both calls under an injected write fault and compares the
 * old bytes and the folder listing with what they were before the call. The plain tests work on
 * the real file system: replacement and permissions, a target that cannot be written, and symbolic
 * links. The folder listings matter as much as the contents, because a leftover temporary file
 * shows only there.
 */
#include "foundation/whole_file.h"
#include "support/qt_printers.h"
#include "support/write_failures.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace foundation;
using testsupport::fileBytes;
using testsupport::namesIn;
using testsupport::patternBytes;
using testsupport::putFile;

namespace {

class WholeFileFailureTest : public testing::TestWithParam<testsupport::WriteFailure> {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath("settings.box"); }
};

// Whatever fails, the old file is left byte for byte, nothing else stays in its folder, and the
// caller hears the cause and the file.
TEST_P(WholeFileFailureTest, LeavesTheOldFileAndNoTemporaryFile)
{
    const testsupport::WriteFailure failure = GetParam();
    const QByteArray old = patternBytes(5000, 'A');
    putFile(path(), old);
    for (const bool copying : {false, true}) {
        SCOPED_TRACE(copying ? "copy" : "bytes");
        const QString source = dir.filePath("source.bin");
        if (copying)
            putFile(source, patternBytes(failure.fileBytes));
        // Taken after the copy's source is in place, so the source counts as expected and any
        // further name is a leftover.
        const QStringList before = namesIn(dir.path());
        // Set only once the old file and the source are written, so that it meets the call under
        // test and not the preparation. It ends with the loop body, so the next round starts
        // without it.
        ScopedFileWriteFault fault(failure.cause, failure.acceptedBytes);
        try {
            if (copying)
                copyWholeFile(source, path());
            else
                writeWholeFile(path(), patternBytes(failure.fileBytes));
            // Records the failure without leaving the test, so the checks after the catch still
            // run.
            ADD_FAILURE() << "the write did not fail";
        } catch (const FileWriteError &error) {
            EXPECT_EQ(error.cause(), failure.cause);
            EXPECT_EQ(error.path(), path());
            EXPECT_FALSE(error.detail().isEmpty());
            EXPECT_TRUE(QString::fromStdString(error.what()).contains(path()));
        }
        EXPECT_EQ(fileBytes(path()), old);
        EXPECT_EQ(namesIn(dir.path()), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Failures, WholeFileFailureTest, testing::ValuesIn(testsupport::writeFailures()),
                         [](const auto &info) { return std::string(info.param.name); });

bool ownerOnly(const QString &path)
{
    const QFileDevice::Permissions p = QFile::permissions(path);
    // Both owner flags must be set and none of the group or other read and write flags. Execute
    // flags are not looked at.
    return p.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        && !(p & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther));
}

TEST(WholeFileTest, WritesANewFileAndReplacesAnOldOneWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("labels.pdf");
    writeWholeFile(path, "first", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(fileBytes(path), "first");
    EXPECT_TRUE(ownerOnly(path));

    // A replaced file keeps its permissions and holds only the new bytes, however short.
    const QByteArray big = patternBytes(1 << 20);
    // No permissions are passed from here on, so the owner-only check further down shows that
    // those of the first write were kept.
    writeWholeFile(path, big);
    EXPECT_EQ(fileBytes(path), big);
    writeWholeFile(path, "x");
    EXPECT_EQ(fileBytes(path), "x");
    EXPECT_TRUE(ownerOnly(path));
    writeWholeFile(path, QByteArray());
    EXPECT_EQ(QFileInfo(path).size(), 0);
    EXPECT_EQ(namesIn(dir.path()), QStringList{"labels.pdf"});
}

TEST(WholeFileTest, RealFailuresLeaveNothingBehind)
{
    QTemporaryDir dir;
    // No folder to write in.
    EXPECT_THROW(writeWholeFile(dir.filePath("missing/labels.pdf"), "x"), FileWriteError);
    // A folder where the file should be: the rename fails after the bytes were written.
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken"));
    putFile(dir.filePath("taken/inside"), "kept");
    try {
        writeWholeFile(dir.filePath("taken"), patternBytes(100000));
        ADD_FAILURE() << "the write did not fail";
    } catch (const FileWriteError &error) {
        EXPECT_EQ(error.cause(), FileWriteCause::other);
    }
    EXPECT_EQ(namesIn(dir.path()), QStringList{"taken"});
    EXPECT_EQ(fileBytes(dir.filePath("taken/inside")), "kept");
}

TEST(WholeFileTest, FollowsALinkAndLeavesACopyOfItselfAlone)
{
    QTemporaryDir dir;
    const QString real = dir.filePath("real.csv");
    putFile(real, "old");
    // link.csv is the link and real.csv its target.
    ASSERT_TRUE(QFile::link(real, dir.filePath("link.csv")));
    writeWholeFile(dir.filePath("link.csv"), "new");
    EXPECT_TRUE(QFileInfo(dir.filePath("link.csv")).isSymLink());
    EXPECT_EQ(fileBytes(real), "new");

    // Source and target are one file here, first by the same path and then through the link.
    // Emptying the target before reading the source would lose the contents.
    copyWholeFile(real, real);
    copyWholeFile(real, dir.filePath("link.csv"));
    EXPECT_EQ(fileBytes(real), "new");
    copyWholeFile(real, dir.filePath("copy.csv"));
    EXPECT_EQ(fileBytes(dir.filePath("copy.csv")), "new");
    EXPECT_EQ(namesIn(dir.path()), (QStringList{"copy.csv", "link.csv", "real.csv"}));
}

} // namespace
