/*
 * Drives the file picker, saver and share facilities through the real dialogs they open. A call
 * returns a future at once; the test then finds the visible dialog, types a path or rejects it,
 * and only afterwards waits for the future, which cannot finish while the dialog is unanswered.
 * Results are checked in the returned value and in the files of a temporary folder. Since dialogs
 * are found by being visible, one has to be closed before the next is opened.
 */
#include "plugin_fixture.h"
#include "support/write_failures.h"

#include "tovrik/infrastructure/platform/channel_file_picker.h"
#include "tovrik/infrastructure/platform/channel_file_saver.h"
#include "tovrik/infrastructure/platform/channel_share.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

#include <optional>

namespace {

// Extensions are given without a dot; the dialog's filter shows them as a pattern, such as
// "*.csv".
const tovrik::FileType csvFiles{QStringLiteral("CSV files"), {QStringLiteral("csv")}};
const tovrik::FileType zipFiles{QStringLiteral("ZIP files"), {QStringLiteral("zip")}};

// The file dialog a plug-in opened (it never blocks the event loop, so the test gets to it).
QFileDialog *openDialog()
{
    // Stays null if no file dialog shows up, so callers check the result before using it. With
    // several visible dialogs the last one in the list wins.
    QFileDialog *found = nullptr;
    testsupport::processEventsUntil([&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<QFileDialog *>(widget); dialog && dialog->isVisible())
                found = dialog;
        }
        return found != nullptr;
    });
    return found;
}

// Types `path` into the dialog's name field (what selectFile leaves alone while the field has the
// focus) and accepts it.
void enterAndAccept(QFileDialog *dialog, const QString &path)
{
    // This is the object name of the name field in Qt's own widget dialog; a native dialog has no
    // such child, and the check below would fail.
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(path);
    // QFileDialog::accept is protected, so it is called by name through the meta-object. On the
    // same thread that is a direct call, and it has returned before the next line runs.
    QMetaObject::invokeMethod(dialog, "accept");
}

void choose(const QString &path)
{
    QFileDialog *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    enterAndAccept(dialog, path);
    // The dialog may refuse a path and stay open. Failing here, with the path and the selection,
    // tells more than a future that does not finish.
    ASSERT_FALSE(dialog->isVisible()) << "the dialog did not take " << path.toStdString() << ": "
                                      << dialog->selectedFiles().join(u',').toStdString();
}

// Chooses `path`, a file that exists, and says yes when the dialog asks whether to replace it
// (the question runs its own event loop, so the answer comes from a timer).
void chooseReplacing(const QString &path)
{
    // The timer has to run before choose is called, because accepting the dialog does not return
    // until the question is answered. At interval 0 it looks again on each pass of the event loop,
    // finds nothing while the file dialog is still opening, and deletes itself once it has clicked
    // Yes.
    auto *answer = new QTimer;
    answer->setInterval(0);
    QObject::connect(answer, &QTimer::timeout, answer, [answer] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *question = qobject_cast<QMessageBox *>(widget);
            if (question && question->isVisible() && question->button(QMessageBox::Yes)) {
                question->button(QMessageBox::Yes)->click();
                answer->deleteLater();
            }
        }
    });
    answer->start();
    choose(path);
}

void cancel()
{
    QFileDialog *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
}

QByteArray contentOf(const QString &path)
{
    // A file that cannot be opened reads as empty, so a missing file and an empty one look the
    // same to the caller.
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void write(const QString &path, const QByteArray &content)
{
    // WriteOnly empties a file that is already there. The folder has to exist; the content is
    // flushed when `file` goes out of scope.
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
}

// Sets an environment variable (unsets it for none) until it goes.
class ScopedVariable {
public:
    // An unset variable is kept as nullopt and an empty one as an empty value, so the destructor
    // can restore either state exactly.
    ScopedVariable(const char *name, const std::optional<QString> &value)
        : m_name(name), m_old(qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt)
    {
        if (value)
            qputenv(name, value->toUtf8());
        else
            qunsetenv(name);
    }
    ~ScopedVariable()
    {
        if (m_old)
            qputenv(m_name, *m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Just the pointer is kept, so the name has to outlive the object; a string literal does.
    const char *m_name;
    std::optional<QByteArray> m_old;
};

class FileDialogTest : public PluginTest {
protected:
    QString path(const QString &name) const { return m_files.filePath(name); }

    // GoogleTest builds a new fixture for each test, so each starts with an empty folder, which is
    // removed with the fixture.
    QTemporaryDir m_files;
};

TEST_F(FileDialogTest, ACancelledDialogAnswersNull)
{
    tovrik::ChannelFilePicker picker(messenger());
    auto picked = picker.pickFile(csvFiles, true);
    // The dialog is answered before the future is awaited; the other way round, the wait would
    // have nothing to end it.
    cancel();
    EXPECT_EQ(await(picked), std::nullopt);

    auto location = picker.saveLocation(QStringLiteral("ordova_backup.zip"), zipFiles);
    cancel();
    EXPECT_EQ(await(location), std::nullopt);

    tovrik::ChannelFileSaver saver(messenger());
    auto saved = saver.saveFile(QStringLiteral("example_items"), "a,b", csvFiles, QStringLiteral("text/csv"));
    cancel();
    EXPECT_EQ(await(saved), std::nullopt);

    write(path(QStringLiteral("labels.pdf")), "%PDF");
    tovrik::ChannelShare share(messenger());
    auto shared = share.shareFiles({path(QStringLiteral("labels.pdf"))}, QStringLiteral("Tovrik labels"), QStringLiteral("PDF files"));
    cancel();
    // Sharing reports a cancelled dialog as a status of its own, where the picker and the saver
    // give an empty optional.
    EXPECT_EQ(await(shared), tovrik::ShareResultStatus::dismissed);
}

TEST_F(FileDialogTest, APickedFileComesWithItsBytes)
{
    // The upper-case extension has to pass the "csv" filter, and the name has to come back with
    // its case and accents unchanged.
    write(path(QStringLiteral("položky.CSV")), "name;count\nStůl;2\n");
    tovrik::ChannelFilePicker picker(messenger());
    auto picked = picker.pickFile(csvFiles, true);
    choose(path(QStringLiteral("položky.CSV")));
    const std::optional<tovrik::PickedFile> file = await(picked);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->name, QStringLiteral("položky.CSV"));
    // The size counts bytes, not characters: "ů" takes two bytes in UTF-8, so these 18 characters
    // make 19 bytes.
    EXPECT_EQ(file->size, QByteArray("name;count\nStůl;2\n").size());
    EXPECT_EQ(file->bytes, std::optional<QByteArray>("name;count\nStůl;2\n"));
}

TEST_F(FileDialogTest, SavedBytesLandWhereTheUserChose)
{
    tovrik::ChannelFileSaver saver(messenger());
    auto saved = saver.saveFile(QStringLiteral("example_labels"), "Typ,Název\n", csvFiles, QStringLiteral("text/csv"));
    // The dialog is fetched here rather than through choose, so that the name it offers can be
    // read before another is typed over it.
    QFileDialog *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // The dialog offers the name with its extension.
    EXPECT_EQ(QFileInfo(dialog->selectedFiles().value(0)).fileName(), QStringLiteral("example_labels.csv"));
    enterAndAccept(dialog, path(QStringLiteral("labels.csv")));
    EXPECT_EQ(await(saved), std::optional<QString>(path(QStringLiteral("labels.csv"))));
    EXPECT_EQ(contentOf(path(QStringLiteral("labels.csv"))), QByteArray("Typ,Název\n"));
}

TEST_F(FileDialogTest, SharingSavesCopiesWithoutReplacingOtherFiles)
{
    write(path(QStringLiteral("labels.pdf")), "%PDF-labels");
    write(path(QStringLiteral("table.pdf")), "%PDF-table");
    QDir(m_files.path()).mkdir(QStringLiteral("out"));
    write(path(QStringLiteral("out/labels.pdf")), "older");

    tovrik::ChannelShare share(messenger());
    auto one = share.shareFiles({path(QStringLiteral("table.pdf"))}, QStringLiteral("Tovrik labels"), QStringLiteral("PDF files"));
    // For a single file the dialog takes the name of the copy; for several, further down, it takes
    // a folder and the copies keep their own names.
    choose(path(QStringLiteral("out/copy.pdf")));
    EXPECT_EQ(await(one), tovrik::ShareResultStatus::success);
    EXPECT_EQ(contentOf(path(QStringLiteral("out/copy.pdf"))), QByteArray("%PDF-table"));

    auto several = share.shareFiles({path(QStringLiteral("labels.pdf")), path(QStringLiteral("table.pdf"))}, {}, {});
    choose(path(QStringLiteral("out")));
    EXPECT_EQ(await(several), tovrik::ShareResultStatus::success);
    EXPECT_EQ(contentOf(path(QStringLiteral("out/labels.pdf"))), QByteArray("older"));
    // The name is taken in the chosen folder, so the copy gets " (2)" before its extension and the
    // older file stays. table.pdf meets no such clash and keeps its name.
    EXPECT_EQ(contentOf(path(QStringLiteral("out/labels (2).pdf"))), QByteArray("%PDF-labels"));
    EXPECT_EQ(contentOf(path(QStringLiteral("out/table.pdf"))), QByteArray("%PDF-table"));

    // No dialog is answered here, so the missing source has to make the call fail by itself.
    EXPECT_EQ(failureCode(share.shareFiles({path(QStringLiteral("gone.pdf"))}, {}, {})), QStringLiteral("not-found"));
}

// A save or a share over a file that cannot be written whole leaves that file as it was, nothing
// beside it, and fails with the cause; a share replacing a file replaces it only whole.
TEST_F(FileDialogTest, AFailedSaveOrShareKeepsTheFileItWouldReplace)
{
    // Old and new content follow different patterns, so a target that was partly overwritten
    // matches neither.
    const QByteArray old = testsupport::patternBytes(6 * 1024, 'A');
    tovrik::ChannelFileSaver saver(messenger());
    tovrik::ChannelShare share(messenger());
    QDir(m_files.path()).mkdir(QStringLiteral("out"));
    const QString target = path(QStringLiteral("out/labels.pdf"));
    for (const testsupport::WriteFailure &failure : testsupport::writeFailures()) {
        const QByteArray bytes = testsupport::patternBytes(failure.fileBytes);
        write(path(QStringLiteral("labels.pdf")), bytes);
        for (const bool sharing : {false, true}) {
            SCOPED_TRACE(std::string(failure.name) + (sharing ? " share" : " save"));
            // Each round ends with the new bytes in the target, so the old ones are put back
            // first. This and the source file are written before the fault is set, which would
            // otherwise hit the test's own writes.
            write(target, old);
            // Being optional, the fault can be lifted halfway through the round, before the second
            // attempt.
            std::optional<foundation::ScopedFileWriteFault> fault;
            fault.emplace(failure.cause, failure.acceptedBytes);
            // The empty continuations drop the two different result types, so one QFuture<void>
            // serves both ways. An exception skips the continuation and passes on to `done`.
            QFuture<void> done = sharing ? share.shareFiles({path(QStringLiteral("labels.pdf"))}, {}, {}).then([](tovrik::ShareResultStatus) {})
                                         : saver.saveFile(QStringLiteral("labels"), bytes, {}, {}).then([](const std::optional<QString> &) {});
            chooseReplacing(target);
            // Events are processed until the work is done, because blocking in waitForFinished
            // would stop the loop that the work may need. The later call then just rethrows the
            // stored exception.
            testsupport::processEventsUntil([&] { return done.isFinished(); });
            try {
                done.waitForFinished();
                ADD_FAILURE() << "no failure";
            } catch (const foundation::FileWriteError &error) {
                EXPECT_EQ(error.cause(), failure.cause);
                // The error names the file the user chose, whatever file was being written when
                // the fault struck.
                EXPECT_EQ(error.path(), target);
            }
            EXPECT_EQ(contentOf(target), old);
            // The target alone is left in the folder, so no partial or temporary file stays
            // behind.
            EXPECT_EQ(testsupport::namesIn(path(QStringLiteral("out"))), QStringList{QStringLiteral("labels.pdf")});

            // With the fault gone, the same request has to succeed. The target still exists, so
            // the question about replacing it comes up again.
            fault.reset();
            done = sharing ? share.shareFiles({path(QStringLiteral("labels.pdf"))}, {}, {}).then([](tovrik::ShareResultStatus) {})
                           : saver.saveFile(QStringLiteral("labels"), bytes, {}, {}).then([](const std::optional<QString> &) {});
            chooseReplacing(target);
            testsupport::processEventsUntil([&] { return done.isFinished(); });
            EXPECT_NO_THROW(done.waitForFinished());
            // This holds for both ways, as the shared source file was written with the same bytes
            // the saver is given.
            EXPECT_EQ(contentOf(target), bytes);
        }
    }
}

// Every dialog names its filter as the application asks, in the application's language.
TEST_F(FileDialogTest, TheFiltersCarryTheNamesTheApplicationGives)
{
    write(path(QStringLiteral("labels.pdf")), "%PDF");
    tovrik::ChannelFilePicker picker(messenger());
    tovrik::ChannelFileSaver saver(messenger());
    tovrik::ChannelShare share(messenger());
    struct Case {
        const char *facility;
        // Opens the dialog and drops the future; this test looks at the dialog alone.
        std::function<void()> open;
        QString filter;
    };
    // Sharing is given just the filter's name, and its pattern follows from the shared file's
    // extension. Without a name, the extension in capitals takes its place: "csv" becomes "CSV
    // (*.csv)".
    const Case cases[] = {
        {"pick", [&] { picker.pickFile({QStringLiteral("Soubory CSV"), {QStringLiteral("csv")}}, false); }, "Soubory CSV (*.csv)"},
        {"save location", [&] { picker.saveLocation(QStringLiteral("a.zip"), {QStringLiteral("Soubory ZIP"), {QStringLiteral("zip")}}); },
         "Soubory ZIP (*.zip)"},
        {"save", [&] { saver.saveFile(QStringLiteral("b"), "x", {QStringLiteral("Soubory ZIP"), {QStringLiteral("zip")}}, {}); },
         "Soubory ZIP (*.zip)"},
        {"share", [&] { share.shareFiles({path(QStringLiteral("labels.pdf"))}, {}, QStringLiteral("Soubory PDF")); }, "Soubory PDF (*.pdf)"},
        {"unnamed", [&] { picker.pickFile({QString(), {QStringLiteral("csv")}}, false); }, "CSV (*.csv)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.facility);
        c.open();
        QFileDialog *dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        // value(0) gives an empty string when there are no filters, so that case fails the
        // comparison instead of reading past the list.
        EXPECT_EQ(dialog->nameFilters().value(0), c.filter);
        dialog->reject();
        // openDialog would find this dialog again if it were still visible in the next round.
        testsupport::processEventsUntil([&] { return !dialog->isVisible(); });
    }
}

// Without a documents folder a dialog opens in the home folder, not in the working directory.
TEST_F(FileDialogTest, ADialogOpensInTheDocumentsFolderElseAtHome)
{
    QTemporaryDir home;
    // Declared after `home`, so the variables are restored before the folder they point to is
    // removed.
    const ScopedVariable homeVariable("HOME", home.path());
    // An inherited XDG_CONFIG_HOME could hold a user-dirs.dirs file naming some other documents
    // folder. Unset, the configuration is looked for under the temporary home, which has none.
    const ScopedVariable configVariable("XDG_CONFIG_HOME", std::nullopt);
    tovrik::ChannelFilePicker picker(messenger());
    // The round without the folder has to come first, since the second creates it and it stays.
    // One picker serves both rounds, so the starting folder has to be worked out anew for each
    // dialog.
    for (const bool withDocuments : {false, true}) {
        SCOPED_TRACE(withDocuments ? "with documents" : "without documents");
        if (withDocuments)
            QDir(home.path()).mkdir(QStringLiteral("Documents"));
        picker.pickFile({QStringLiteral("CSV files"), {QStringLiteral("csv")}}, false);
        QFileDialog *dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->directory().absolutePath(),
                  QDir(withDocuments ? home.filePath(QStringLiteral("Documents")) : home.path()).absolutePath());
        dialog->reject();
        testsupport::processEventsUntil([&] { return !dialog->isVisible(); });
    }
}

} // namespace
