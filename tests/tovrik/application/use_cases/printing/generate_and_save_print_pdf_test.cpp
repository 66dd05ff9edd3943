/*
 * Drives the printing use case from print settings to a stored PDF, with fake generators in front
 * of the real file saver. A run picks the generator by print mode, names the document from the
 * clock's time and the language, and hands the bytes to the saver, whose folder is a temporary one
 * here. Success comes back as the right side with name, path and bytes; a failure of either step
 * comes back as the left side and is logged. The saver and the filter that selects items to print
 * are then tested by themselves.
 */
#include "tovrik/application/use_cases/printing/generate_and_save_print_pdf.h"
#include "tovrik/application/use_cases/printing/items_to_print.h"
#include "tovrik/infrastructure/logging/logging_service_impl.h"
#include "tovrik/infrastructure/platform/pdf_file_saver_impl.h"

#include "support/event_loop.h"
#include "support/write_failures.h"

#include "foundation/fake_clock.h"
#include "foundation/futures.h"
#include "foundation/stream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tovrik;
using foundation::DateTime;

namespace {

// Answers fixed bytes, or fails, and remembers what it was asked for.
class FakeLabelGenerator final : public PdfLabelGenerator {
public:
    // The override is const, so what it records lives in mutable members. The tests keep a shared
    // pointer to the same object the use case holds and read those members after the run.
    QFuture<QByteArray> generate(const PrintingFormatState &state, const QList<ItemWithLabels> &items, const pagepress::PageSetup &,
                                 PdfProgress) const override
    {
        ++calls;
        lastState = state;
        lastItems = items.size();
        // The error travels inside the future, so it reaches the use case the way a failed
        // asynchronous rendering would, not as an exception from the call itself. The call has
        // already been counted by then.
        if (failure)
            return foundation::failedFuture<QByteArray>(std::runtime_error(failure));
        return QtFuture::makeReadyFuture(bytes);
    }
    QByteArray bytes = "%PDF-labels";
    // Null means success. A text makes each later call fail with that message until it is set back
    // to null.
    const char *failure = nullptr;
    mutable int calls = 0;
    mutable PrintingFormatState lastState;
    mutable qsizetype lastItems = 0;
};

// Answers bytes that differ from the label generator's, so a result shows which of the two made
// it.
class FakeTableGenerator final : public PdfTableGenerator {
public:
    QFuture<QByteArray> generate(const TableExportColumnConfig &config, const TableColumnHeaders &headers, const QList<ItemWithLabels> &,
                                 const pagepress::PageSetup &, PdfProgress) const override
    {
        lastConfig = config;
        lastHeaders = headers;
        return QtFuture::makeReadyFuture(QByteArray("%PDF-table"));
    }
    mutable TableExportColumnConfig lastConfig;
    mutable TableColumnHeaders lastHeaders;
};

// The fixture is built anew for each test, so files, log history and call counts start empty. The
// clock stands still, which makes file names predictable.
class GenerateAndSavePrintPdfTest : public ::testing::Test {
protected:
    GenerateAndSavePrintPdfTest()
    {
        foundation::LoggerSettings quiet;
        // Only the console output is turned off; the history that messages() reads is still kept.
        quiet.useConsoleLogs = false;
        logger = std::make_shared<foundation::Logger>(quiet);
    }

    GenerateAndSavePrintPdf useCase(const QString &documents)
    {
        // The folder is captured by value because the saver keeps the function after this method
        // has returned, when a reference to the argument could dangle.
        return GenerateAndSavePrintPdf(labels, table, std::make_shared<PdfFileSaverImpl>([documents] { return documents; }),
                                       std::make_shared<LoggingServiceImpl>(logger), clock);
    }
    // An empty `documents` stands for the fixture's own folder. The item list handed on is empty,
    // which is why the log speaks of items=0.
    foundation::Either<RepositoryErrorPtr, SavedPdfResult> run(const PrintingFormatState &state, const QString &language = "en",
                                                              const QString &documents = {})
    {
        // The temporary use case lives to the end of the full expression, so it outlasts the wait
        // for its future.
        return testsupport::await(useCase(documents.isEmpty() ? dir.path() : documents)
                                      .call(state, TableColumnHeaders{"ID", "Name", "Description", "Location", "Type", "Tags", "Qty", "Exp.", "Notes"}, {}, language, pagepress::PageSetup{})
                                      .run());
    }
    // Gives the message texts in the order of the history, so whole sequences can be compared.
    QStringList messages() const
    {
        QStringList lines;
        for (const auto &record : logger->history())
            lines.append(record.message);
        return lines;
    }

    QTemporaryDir dir;
    foundation::LoggerPtr logger;
    std::shared_ptr<FakeLabelGenerator> labels = std::make_shared<FakeLabelGenerator>();
    std::shared_ptr<FakeTableGenerator> table = std::make_shared<FakeTableGenerator>();
    // 14 July 2025, 14:05:09 local time.
    std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>(DateTime::fromLocalParts(2025, 7, 14, 14, 5, 9));
};

TEST_F(GenerateAndSavePrintPdfTest, FileNamesAreMadeOfTheModeAndSanitisedDateParts)
{
    const DateTime at = DateTime::fromLocalParts(2025, 7, 14, 14, 5, 9);
    struct Case {
        PrintMode mode;
        const char *language;
        const char *name;
    };
    // The language changes only the date part. Czech writes the date as 14. 7. 2025, and the dot
    // and the space each become a hyphen, hence 14--7--2025. The time keeps its leading zeros:
    // 14:05:09 gives 14-05-09.
    for (const Case &c : {Case{PrintMode::labels, "en", "tovrik_7-14-2025_14-05-09.pdf"},
                          Case{PrintMode::labels, "cs", "tovrik_14--7--2025_14-05-09.pdf"},
                          Case{PrintMode::table, "en", "tovrik_table_7-14-2025_14-05-09.pdf"},
                          Case{PrintMode::table, "cs", "tovrik_table_14--7--2025_14-05-09.pdf"}}) {
        EXPECT_EQ(GenerateAndSavePrintPdf::fileNameFor(c.mode, at, c.language), c.name);
    }
    // Whatever a locale's forms hold, only letters, digits, "-" and "_" reach the name.
    for (const char *language : {"en", "cs", "de", "ar", "fa", "zh", "ja"}) {
        const QString name = GenerateAndSavePrintPdf::fileNameFor(PrintMode::labels, at, language);
        // Cuts off the 7 characters of "tovrik_" in front and the 4 of ".pdf" behind, 11 together.
        // A name of 29 characters leaves the 18 of 7-14-2025_14-05-09; the dot of the ending would
        // otherwise fail the check.
        const QString stamp = name.mid(7, name.size() - 11);
        for (QChar c : stamp)
            EXPECT_TRUE(c.isLetterOrNumber() || c == u'-' || c == u'_') << language << ": " << name.toStdString();
    }
}

TEST_F(GenerateAndSavePrintPdfTest, StoresTheDocumentOfTheModeInTheDocumentsFolder)
{
    const auto saved = run(PrintingFormatState{}.copyWith({.itemsPerPage = 4}), "cs");
    ASSERT_TRUE(saved.isRight());
    EXPECT_EQ(saved.right().fileName, "tovrik_14--7--2025_14-05-09.pdf");
    EXPECT_EQ(saved.right().path, dir.filePath("tovrik_14--7--2025_14-05-09.pdf"));
    EXPECT_EQ(saved.right().bytes, "%PDF-labels");
    // A value other than the default of 1 shows that the caller's settings reach the generator.
    EXPECT_EQ(labels->lastState.itemsPerPage, 4);
    QFile file(saved.right().path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "%PDF-labels");
    // Compares the complete history, so it has to come before the second run adds its own
    // messages.
    EXPECT_EQ(messages(), QStringList({"Generating PDF: mode=labels, items=0", "PDF saved: " + saved.right().path}));

    const TableExportColumnConfig columns = TableExportColumnConfig{}.copyWith({.showCount = true});
    const auto tabled = run(PrintingFormatState{}.copyWith({.printMode = PrintMode::table, .tableColumnConfig = columns}));
    ASSERT_TRUE(tabled.isRight());
    EXPECT_EQ(tabled.right().fileName, "tovrik_table_7-14-2025_14-05-09.pdf");
    EXPECT_EQ(tabled.right().bytes, "%PDF-table");
    EXPECT_EQ(table->lastConfig, columns);
    EXPECT_EQ(table->lastHeaders.name, "Name");
    // Still one call, from the first run: table mode does not touch the label generator.
    EXPECT_EQ(labels->calls, 1);
}

TEST_F(GenerateAndSavePrintPdfTest, TheSameSecondReplacesTheFile)
{
    // The clock does not move between the two runs, so both arrive at the same file name.
    ASSERT_TRUE(run({}).isRight());
    labels->bytes = "%PDF-second";
    const auto second = run({});
    ASSERT_TRUE(second.isRight());
    // One entry means that the second document took the place of the first and was not stored
    // under a varied name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"tovrik_7-14-2025_14-05-09.pdf"});
    QFile file(second.right().path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "%PDF-second");
}

TEST_F(GenerateAndSavePrintPdfTest, FailuresOfMakingOrStoringBecomeADatabaseErrorAndAreLogged)
{
    labels->failure = "render failed";
    const auto failed = run({});
    ASSERT_TRUE(failed.isLeft());
    // The left side holds a pointer to the general error type, so the cast both checks the
    // concrete kind and gives access to the wrapped cause.
    const auto error = std::dynamic_pointer_cast<const RepositoryDatabaseError>(failed.left());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->error().toString(), "render failed");
    EXPECT_TRUE(messages().contains("Failed to generate/save PDF"));

    // A documents "folder" that is a file.
    labels->failure = nullptr;
    // No file can be created beneath a path that is itself a plain file, so this storing fails
    // without any change of permissions.
    QFile blocker(dir.filePath("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const auto unwritable = run({}, "en", dir.filePath("blocked"));
    ASSERT_TRUE(unwritable.isLeft());
    EXPECT_TRUE(std::dynamic_pointer_cast<const RepositoryDatabaseError>(unwritable.left()));
}

TEST(PdfFileSaverTest, RefusesNamesThatAreNotPlainFileNames)
{
    QTemporaryDir dir;
    const PdfFileSaverImpl saver([&dir] { return dir.path(); });
    // The separators would lead into another folder, ".." names the parent without having one, and
    // an empty name leaves only the folder. The backslash is refused on every platform. Call and
    // wait sit together in the check, so it does not matter which of them throws.
    for (const char *name : {"../escape.pdf", "a/b.pdf", "a\\b.pdf", "..", ""})
        EXPECT_THROW(testsupport::await(saver.saveToTemporaryFolder("x", name)), std::invalid_argument) << name;
    EXPECT_EQ(testsupport::await(saver.saveToTemporaryFolder("x", "plain.pdf")), dir.filePath("plain.pdf"));
}

// A document that cannot be stored whole fails with its cause and leaves the file of the same
// name as it was, with nothing beside it.
TEST(PdfFileSaverTest, ADocumentNotStoredWholeLeavesTheOldFile)
{
    QTemporaryDir dir;
    const PdfFileSaverImpl saver([&dir] { return dir.path(); });
    const QByteArray old = testsupport::patternBytes(9500, 'A');
    testsupport::putFile(dir.filePath("labels.pdf"), old);
    for (const testsupport::WriteFailure &failure : testsupport::writeFailures()) {
        SCOPED_TRACE(failure.name);
        // Set up after the old file has been written, so only the saver's writes meet it, and
        // lifted at the end of each round so that the next failure starts afresh.
        foundation::ScopedFileWriteFault fault(failure.cause, failure.acceptedBytes);
        std::exception_ptr thrown;
        try {
            testsupport::await(saver.saveToTemporaryFolder(testsupport::patternBytes(failure.fileBytes), "labels.pdf"));
        } catch (...) {
            // The future may deliver the error inside a wrapper. Unwrapping it first and throwing
            // it again lets the typed catch below match; an error of another type leaves the test
            // as an unexpected exception.
            thrown = foundation::unwrapException(std::current_exception());
        }
        try {
            if (thrown)
                std::rethrow_exception(thrown);
            ADD_FAILURE() << "stored";
        } catch (const foundation::FileWriteError &error) {
            EXPECT_EQ(error.cause(), failure.cause);
        }
        EXPECT_EQ(testsupport::fileBytes(dir.filePath("labels.pdf")), old);
        // A partly written helper file left in the folder would show up here as a second name.
        EXPECT_EQ(testsupport::namesIn(dir.path()), QStringList{"labels.pdf"});
    }
}

// The save dialog proposes the document's name in the documents folder: a copy stored there
// first made it ask whether to replace it, and every preview left a file behind there.
TEST(PdfFileSaverTest, StoresInAPrivateTemporaryFolderAndNeverInTheDocumentsFolder)
{
    QTemporaryDir home;
    // The environment belongs to the whole process, so the old values are kept and put back for
    // the tests that follow.
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toUtf8());
    // On Linux, Qt looks up the documents folder in a file of the configuration folder. With this
    // variable still set, that file could point outside the temporary home.
    qunsetenv("XDG_CONFIG_HOME");
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString stored = testsupport::await(PdfFileSaverImpl().saveToTemporaryFolder("%PDF", "tovrik_1-2-2025_10-00-00.pdf"));
    // Restored before the first assertion, because a failing ASSERT leaves the test at once and
    // would skip it.
    qputenv("HOME", oldHome);
    if (!oldConfig.isEmpty())
        qputenv("XDG_CONFIG_HOME", oldConfig);

    // Without this the next check could pass merely because it looked in some unrelated folder.
    ASSERT_TRUE(documents.startsWith(home.path())) << documents.toStdString();
    EXPECT_FALSE(QFileInfo::exists(documents + "/tovrik_1-2-2025_10-00-00.pdf"));
    const QFileInfo folder(QFileInfo(stored).absolutePath());
    EXPECT_TRUE(folder.absoluteFilePath().startsWith(QDir(QDir::tempPath()).absolutePath())) << stored.toStdString();
    // Masks out the read rights of group and others; an empty result means neither has them.
    EXPECT_EQ(folder.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions())
        << "other users do not see the documents";
    QFile file(stored);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "%PDF");
}

TEST(ItemsToPrintTest, AnEmptyPrintListSelectsNoItem)
{
    // No filter at all is the sign for "nothing to print". A filter with unset ids would be the
    // default one, which restricts nothing by id.
    EXPECT_EQ(itemsToPrintFilter(PrintingFormatState{}), std::nullopt);
    const auto filter = itemsToPrintFilter(PrintingFormatState{}.copyWith(
        {.itemsToPrintWithCount = QList<PrintingItemState>{{.count = 2, .dbItemId = "b"}, {.count = 1, .dbItemId = "a"}, {.count = 5, .dbItemId = "b"}}}));
    ASSERT_TRUE(filter);
    // The ids keep the order of the print list and its duplicates; the counts 2, 1 and 5 play no
    // part in the filter.
    EXPECT_EQ(filter->ids, QStringList({"b", "a", "b"}));
    EXPECT_EQ(filter->copyWith({.ids = std::nullopt}), ItemsFilter{});
    foundation::ProviderContainer container;
    EXPECT_TRUE(testsupport::await(readItemsToPrint(container, PrintingFormatState{})).isEmpty());
}

} // namespace
