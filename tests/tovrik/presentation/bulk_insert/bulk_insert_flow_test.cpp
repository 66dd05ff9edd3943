/*
 * Takes the bulk insert wizard from choosing a file to the result, in a page and in a side sheet,
 * and checks the example files it saves. For the confirm step a scripted import stands in: it
 * answers at once when reading and validating, then holds the writing open until the test calls
 * release(). Rows and progress have to be set before the wizard is opened. Tests that do not pass
 * importOverrides() run with the application's own import.
 */
#include "bulk_insert_fixture.h"
#include "foundation/whole_file.h"
#include "tovrik/presentation/app_texts.h"

#include "tovrik/domain/errors/import_errors.h"
#include "tovrik/infrastructure/import/import_providers.h"
#include "tovrik/presentation/pages/bulk_insert/bulk_insert_body.h"
#include "tovrik/presentation/pages/bulk_insert/bulk_insert_confirm_step.h"
#include "tovrik/presentation/pages/bulk_insert/bulk_insert_page.h"
#include "tovrik/presentation/pages/bulk_insert/bulk_insert_select_file_step.h"
#include "tovrik/presentation/pages/bulk_insert/bulk_insert_sheet_page.h"
#include "tovrik/presentation/pages/bulk_insert/bulk_insert_success_page.h"
#include "tovrik_ui/components/buttons/c_multi_toggle_button.h"
#include "tovrik_ui/components/data/c_drop_zone.h"
#include "tovrik_ui/components/data/c_progress_bar.h"
#include "tovrik_ui/components/info/c_status_header.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/modal_sheet/sheet_page_view.h"

#include <QPointer>
#include <QPromise>

using namespace bulkinsert;
using namespace tovrik_ui;

namespace {

// An import whose reading and validation answer prepared rows and whose writing waits for the
// test: it reports the progress the test sets, then completes with `outcome` when released.
class ScriptedImport final : public ImportRepository {
public:
    // Handed out when a file is read, so a test can shorten or change the list up to that moment.
    QList<ImportItemRow> itemRows;
    // When empty, the import reports no progress at all.
    std::optional<std::pair<int, int>> progress;
    // Shared between the test, which completes it, and the running task, which returns its future.
    // It can be completed once, so it serves one import.
    std::shared_ptr<QPromise<foundation::Either<RepositoryErrorPtr, ImportResult>>> pending;
    // Counts the runs of the import task, not the calls that create it. It sits behind a pointer
    // because the task is created in a const method and runs after that method has returned.
    std::shared_ptr<int> started = std::make_shared<int>(0);

    // Ignores the path and what the file holds; only its name and the prepared rows enter the
    // state.
    foundation::TaskEither<RepositoryErrorPtr, ImportState> parseItemsFile(const QString &, const QString &fileName) const override
    {
        const ImportState read = ImportState::initial(ImportType::items)
                                     .copyWith({.fileName = std::optional<QString>(fileName),
                                                .rowCount = std::optional<int>(int(itemRows.size())),
                                                .itemRows = itemRows});
        return ready<ImportState>(read);
    }
    foundation::TaskEither<RepositoryErrorPtr, ImportState> parseLabelsFile(const QString &, const QString &) const override
    {
        return ready<ImportState>(ImportState::initial());
    }
    // Passes the state through, so the statuses and errors a test gave its rows survive
    // validation.
    foundation::TaskEither<RepositoryErrorPtr, ImportState> validateItemReferences(const ImportState &state) const override
    {
        return ready<ImportState>(state);
    }
    foundation::TaskEither<RepositoryErrorPtr, ImportState> validateLabelReferences(const ImportState &state) const override
    {
        return ready<ImportState>(state);
    }
    // Copies the promise, the progress and the counter into the task, which therefore does not
    // need this object when it runs. Nothing is counted or reported until the task is started.
    foundation::TaskEither<RepositoryErrorPtr, ImportResult> executeItemsImport(const ImportState &,
                                                                               ImportProgressCallback report) const override
    {
        auto promise = pending;
        auto reported = progress;
        return foundation::TaskEither<RepositoryErrorPtr, ImportResult>([promise, reported, report, started = started] {
            ++*started;
            promise->start();
            // The report is queued to the main thread's event loop, so it arrives after the future
            // has been handed back, as it would from a real import at work.
            if (reported)
                QMetaObject::invokeMethod(QCoreApplication::instance(), [report, reported] { report(reported->first, reported->second); },
                                          Qt::QueuedConnection);
            return promise->future();
        });
    }
    // Label imports follow the same script and share its counter and promise.
    foundation::TaskEither<RepositoryErrorPtr, ImportResult> executeLabelsImport(const ImportState &s, ImportProgressCallback p) const override
    {
        return executeItemsImport(s, p);
    }

private:
    // A task that finishes at once with a success. The value is copied on each run, so the task
    // may run more than once.
    template <typename T>
    static foundation::TaskEither<RepositoryErrorPtr, T> ready(T value)
    {
        return foundation::TaskEither<RepositoryErrorPtr, T>(
            [value] { return QtFuture::makeReadyFuture(foundation::Either<RepositoryErrorPtr, T>::right(value)); });
    }
};

// Forces the side sheet whatever the size of the window.
PagedModalSheetOptions sideSheet()
{
    PagedModalSheetOptions options;
    options.modalTypeBuilder = [](QWidget *) { return ModalSheetType::sideSheet; };
    return options;
}

// Status and errors are set independently, so a caller who wants a broken row passes both. The
// code follows the number: row 5 gets GEN5.
ImportItemRow itemRow(int number, const QString &name, ImportRowStatus status, QList<ImportRowError> errors = {})
{
    ImportItemRow row;
    row.rowNumber = number;
    row.name = name;
    row.status = status;
    row.errors = std::move(errors);
    row.generatedCode = QStringLiteral("GEN%1").arg(number);
    return row;
}

class BulkInsertFlowTest : public BulkInsertTest {
protected:
    void SetUp() override
    {
        BulkInsertTest::SetUp();
        import->pending = std::make_shared<QPromise<foundation::Either<RepositoryErrorPtr, ImportResult>>>();
        // Forty valid rows by default; tests that need the whole step in view cut the list down
        // before opening the wizard.
        for (int i = 1; i <= 40; ++i)
            import->itemRows.append(itemRow(i, QStringLiteral("Item %1").arg(i), ImportRowStatus::valid));
    }

    // The wizard on the confirm step of an items import.
    void openOnConfirm()
    {
        show(new BulkInsertPage, 420, 900, importOverrides());
        goToConfirm();
    }
    std::vector<foundation::ProviderOverride> importOverrides()
    {
        // Hands over the same object the test holds, so changes made to the script later still
        // reach the wizard.
        return {importRepositoryImplProvider.overrideWithValue(std::static_pointer_cast<const ImportRepository>(import))};
    }
    // From the first step of the wizard on screen to the confirm step of an items import.
    void goToConfirm()
    {
        // Option 1 is items and option 0 is labels. The type is chosen before the file, since it
        // decides how the file is read.
        find<CMultiToggleButton>("typeToggle")->tapOption(1);
        settle();
        // The content does not matter here, as the scripted import never looks at it; the picker
        // just needs a file to return.
        pickNext("items.csv", "name\nx\n");
        click(find("dropZone"));
        // A row count in the state is the sign that reading is over; the next step depends on it.
        finish([this] { return state().rowCount.has_value(); });
        // Two presses: the first leaves the file step, the second the step between it and the
        // confirmation.
        click(button("next"));
        click(button("next"));
        advance(400);
        ASSERT_TRUE(find<BulkInsertConfirmStep>("step"));
    }
    // Ends the import that is waiting, as a success (right) or an error (left), then gives the
    // wizard time to change its page.
    void release(foundation::Either<RepositoryErrorPtr, ImportResult> outcome)
    {
        import->pending->addResult(outcome);
        import->pending->finish();
        settle();
        advance(600);
    }

    std::shared_ptr<ScriptedImport> import = std::make_shared<ScriptedImport>();
};

TEST_F(BulkInsertFlowTest, TheImportShowsItsProgressThenTheSuccessPage)
{
    // Few rows, so that the bar shows above the fold.
    import->itemRows = import->itemRows.mid(0, 6);
    import->itemRows[4] = itemRow(5, QStringLiteral("Broken"), ImportRowStatus::error, {ImportLocationNotFoundError(QStringLiteral("Attic"))});
    import->progress = std::make_pair(2, 5);
    openOnConfirm();
    // A second tap before the button gives way to the progress starts nothing more.
    CButton *importButton = button("import");
    ASSERT_TRUE(importButton);
    // Uses raw mouse clicks because click() settles after each press, which would let the button
    // disappear before the second one.
    QTest::mouseClick(importButton, Qt::LeftButton, {}, importButton->rect().center());
    QTest::mouseClick(importButton, Qt::LeftButton, {}, importButton->rect().center());
    settle();
    advance(700);
    EXPECT_EQ(*import->started, 1);
    auto *step = find<BulkInsertConfirmStep>("step");
    ASSERT_TRUE(step->progressBar());
    // The numbers of the script: 2 of the 5 rows that can be imported, the sixth being broken. The
    // bar shows 2 / 5 = 0.4.
    EXPECT_EQ(step->progressCurrent(), 2);
    EXPECT_NEAR(step->progressBar()->shownFraction(), 0.4, 0.001);
    shoot("bulk-insert-importing");

    release(foundation::Either<RepositoryErrorPtr, ImportResult>::right(ImportResult{.createdCount = 5, .skippedCount = 1}));
    auto *header = find<CStatusHeader>("successHeader");
    ASSERT_TRUE(header);
    // The skipped row gives the header a note, shown in the scheme's orange.
    EXPECT_EQ(header->noteColor(), lightColorScheme().orange);
    shoot("bulk-insert-success-items");
}

TEST_F(BulkInsertFlowTest, TheSkippedLineShowsOnlyForSkippedRows)
{
    openOnConfirm();
    click(button("import"));
    release(foundation::Either<RepositoryErrorPtr, ImportResult>::right(ImportResult{.createdCount = 40, .skippedCount = 0}));
    auto *withoutSkipped = find<CStatusHeader>("successHeader");
    ASSERT_TRUE(withoutSkipped);
    // The same page with a skipped row is a line taller.
    auto *withSkipped = new BulkInsertSuccessPage(ImportType::items, 40, 1, {});
    // Both pages are on the host now, and both headers have the same name, so the new one is
    // looked up inside its own page. Measured at the same width, the heights differ by the extra
    // line.
    host().add(withSkipped);
    settle();
    auto *header = withSkipped->findChild<CStatusHeader *>("successHeader");
    EXPECT_GT(header->heightForWidth(380), withoutSkipped->heightForWidth(380));
}

TEST_F(BulkInsertFlowTest, AFailedImportReportsItAndCanBeStartedAgain)
{
    openOnConfirm();
    click(button("import"));
    // The left side carries the error that the flash bar is expected to name.
    release(foundation::Either<RepositoryErrorPtr, ImportResult>::left(std::make_shared<ImportFileParseError>()));
    auto *step = find<BulkInsertConfirmStep>("step");
    // Both flags have to be back to false: one left set would show a finished or a running import
    // instead of the button.
    EXPECT_FALSE(step->isDone());
    EXPECT_FALSE(step->isImporting());
    // Stops here when there is no bar, as first() on an empty list is not allowed.
    ASSERT_EQ(flashTexts().size(), 1);
    EXPECT_EQ(flashTexts().first(), "Import failed: Parse Error");
    EXPECT_TRUE(enabled("import"));
}

// In the side sheet of a 1280×720 window, the confirm step of 20 items keeps its import button
// in view under the summary, which scrolls.
TEST_F(BulkInsertFlowTest, TheImportButtonStaysInViewAt1280x720)
{
    import->itemRows = import->itemRows.mid(0, 20);
    // The overrides come with this empty screen because the sheet opened over it reads the same
    // providers.
    auto *screen = show(new QWidget, 1280, 720, importOverrides());
    openBulkInsert(screen);
    advance(800);
    goToConfirm();
    advance(400);
    CButton *importButton = button("import");
    ASSERT_TRUE(importButton);
    // Counts the rows that will be imported, here all 20.
    EXPECT_EQ(importButton->labelText(), "Import 20 Items");
    // Translated into the window's coordinates, to be compared with the window's own rectangle.
    const QRect inWindow(importButton->mapTo(importButton->window(), QPoint(0, 0)), importButton->size());
    EXPECT_TRUE(importButton->isVisible());
    // Needed besides isVisible(), which is also true for a widget laid out beyond the edge of the
    // window.
    EXPECT_TRUE(QRect(0, 0, 1280, 720).contains(inWindow)) << inWindow.y() << "+" << inWindow.height();
    shoot("bulk-insert-step3-1280x720");
}

TEST_F(BulkInsertFlowTest, TheSheetPageHostsTheWizardAndCancelCloses)
{
    auto *screen = show(new QWidget, 1100, 800);
    // As the desktop sidebar opens it.
    openBulkInsert(screen);
    advance(800);
    // Closing may delete the sheet: it is read through a guard afterwards.
    const QPointer<PagedModalSheet> sheet = host().findChild<PagedModalSheet *>();
    ASSERT_TRUE(sheet);
    auto *box = find<ViewportFillBox>("bulkInsertBox");
    ASSERT_TRUE(box);
    // More than the fallback height means that the box took its size from the view.
    EXPECT_GT(box->height(), BulkInsertSheetPage::fallbackBodyHeight);
    shoot("bulk-insert-sheet");
    // On the first step there is nothing to go back to, so this button closes the sheet.
    click(button("back"));
    advance(800);
    EXPECT_TRUE(!sheet || sheet->isClosing());

    // A second sheet is built by hand with a close callback of its own, to check that the press is
    // reported once. The counter is captured by reference and outlives the press.
    int closed = 0;
    PagedModalSheet::show(&host(), [this, &closed](QWidget *) {
        return QList<PagedSheetPage>{BulkInsertSheetPage(lightColorScheme(), false, [&closed] { ++closed; }).build(container())};
    }, sideSheet());
    advance(800);
    click(button("back"));
    EXPECT_EQ(closed, 1);

    // The box's height: what the view leaves below the content before it, else 400.
    const struct {
        // Doubles, so that a height that is not known yet can be passed as NaN.
        double viewport, before;
        int height;
    } cases[] = {{700, 0, 700}, {700, 200, 500}, {700, 700, 400}, {700, 900, 400}, {std::nan(""), 0, 400}};
    // 700 less 200 leaves 500. With 700 or 900 taken before the box, nothing or less than nothing
    // is left, and the fallback of 400 applies, as it does for NaN.
    for (const auto &c : cases)
        EXPECT_EQ(ViewportFillBox::heightFor(c.viewport, c.before, 400), c.height) << c.viewport << " " << c.before;
}

TEST_F(BulkInsertFlowTest, TheOpenSheetTakesTheNewSchemesBackgroundAfterAThemeSwitch)
{
    auto *screen = show(new QWidget, 1100, 800);
    openBulkInsert(screen);
    advance(800);
    auto *sheet = host().findChild<PagedModalSheet *>();
    ASSERT_TRUE(sheet);
    // Switched while the sheet is open, since the page must not keep the colour it was built with.
    host().theme().setScheme(darkColorScheme());
    advance(100);
    // Looked up after the switch, so that a page rebuilt by it is the one examined.
    SheetPageView *page = sheet->currentPageView();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->background(darkColorScheme()), darkColorScheme().sheetBackground);
}

TEST_F(BulkInsertFlowTest, TheSavedExamplesReadBackInBothLanguages)
{
    show(new BulkInsertPage);
    auto *step = find<BulkInsertSelectFileStep>("step");
    // Saves the labels example, as labels is the type the wizard starts with.
    step->downloadExampleCsv();
    find<CMultiToggleButton>("typeToggle")->tapOption(1);
    settle();
    // The step is looked up again because changing the type may have replaced the widget.
    find<BulkInsertSelectFileStep>("step")->downloadExampleCsv();
    ASSERT_EQ(saver->saved.size(), 2);
    const QStringList labels = QString::fromUtf8(saver->saved[0].bytes).split(u'\n');
    EXPECT_EQ(saver->saved[0].name, "example_labels");
    EXPECT_EQ(saver->saved[0].extension, "csv");
    // A header and four rows. A line break at the end of the file would add an empty sixth part.
    EXPECT_EQ(labels.size(), 5);
    EXPECT_EQ(labels.first(), "type,parent_name,name");
    const QStringList items = QString::fromUtf8(saver->saved[1].bytes).split(u'\n');
    EXPECT_EQ(saver->saved[1].name, "example_items");
    EXPECT_EQ(items.size(), 3);
    // The two labels share one column, so the field has to be quoted, or its comma would split it.
    EXPECT_TRUE(items[1].endsWith(",\"Fragile,High Value\",Company laptops")) << items[1].toStdString();
    // The file starts with its header and not with a UTF-8 byte order mark.
    EXPECT_FALSE(saver->saved[1].bytes.startsWith("\xEF\xBB\xBF"));

    // In Czech the saved example still reads (with the real import) without error rows.
    setTexts(textsOf(AppLocale::cs));
    settle();
    find<BulkInsertSelectFileStep>("step")->downloadExampleCsv();
    find<CMultiToggleButton>("typeToggle")->tapOption(0);
    settle();
    find<BulkInsertSelectFileStep>("step")->downloadExampleCsv();
    ASSERT_EQ(saver->saved.size(), 4);
    // Both are items examples, so the difference shows that the new language reached the file.
    EXPECT_NE(saver->saved[2].bytes, saver->saved[1].bytes);
    // The third file was saved while items was still chosen, the fourth after switching back to
    // labels.
    for (const auto &[type, index] : {std::pair{ImportType::items, 2}, std::pair{ImportType::labels, 3}}) {
        // Set before parsing, because the type decides which columns are expected.
        notifier().setImportType(type);
        // parseFile returns the error, so a null pointer means that the file was read.
        ASSERT_EQ(testsupport::await(notifier().parseFile(saver->saved[index].bytes, "example.csv")), nullptr);
        EXPECT_EQ(state().rowCount, type == ImportType::items ? 2 : 4);
        testsupport::await(notifier().validateReferences());
        // The items example names labels this register does not have; its rows read, though.
        if (type == ImportType::labels) {
            EXPECT_EQ(state().errorCount(), 0);
        }
    }
}

// An example that cannot be written is told with its cause.
TEST_F(BulkInsertFlowTest, AnExampleThatCannotBeSavedSaysWhy)
{
    show(new BulkInsertPage);
    // The fake saver is given a ready-made exception, so the failing disk needs no real file.
    saver->failure = std::make_exception_ptr(
        foundation::FileWriteError("/media/stick/example_labels.csv", foundation::FileWriteCause::diskFull, "No space left on device"));
    find<BulkInsertSelectFileStep>("step")->downloadExampleCsv();
    settle();
    // The message names the file without its directory and turns the diskFull cause into words.
    EXPECT_TRUE(flashTexts().join(u'|').contains("example_labels.csv was not saved: the disk is full.")) << flashTexts().join(u'|').toStdString();
}

} // namespace
