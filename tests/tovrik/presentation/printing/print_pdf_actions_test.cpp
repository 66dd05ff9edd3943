/*
 * Runs the print page's PDF actions against a recording page and checks the exact order of what
 * the user would see, along with the files stored, the stamps set and the running-action reports.
 * The fixture wires real use cases and a temporary documents folder into a provider container, and
 * swaps in fakes for the page, the save dialog and sharing. A test calls start first, then save or
 * preview, and reads the page's event list, the folder and the repository. The fakes and lists
 * belong to the fixture and keep their content between actions, so a test that runs several either
 * clears them or expects the accumulated result.
 */
#include "tovrik/presentation/printing/print_pdf_actions.h"

#include "tovrik/application/services/printing_format_state_notifier.h"
#include "tovrik/application/use_cases/printing/printing_use_case_providers.h"
#include "tovrik/application/use_cases/printing/track_printing.h"
#include "tovrik/application/use_cases/use_case_fixture.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/infrastructure/database/fake_settings_repository.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/platform/file_saver.h"
#include "tovrik/infrastructure/platform/pdf_file_saver_impl.h"
#include "tovrik/infrastructure/platform/platform_providers.h"
#include "tovrik/infrastructure/platform/share.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"
#include "tovrik/presentation/printing/printing_providers.h"
#include "foundation/futures.h"
#include "foundation/whole_file.h"

#include "printing_samples.h"

#include <QDir>

using namespace testsupport;
using namespace tovrik;

namespace {

// The print page as the actions see it: it records what they do to it.
class FakePrintPage final : public PrintPdfPageHost {
public:
    // Tests clear this to play a page that has left the screen; the fake itself goes on recording
    // calls regardless.
    bool mounted = true;
    bool overlay = false;
    // One entry per call in call order, so comparing the whole list also proves that nothing else
    // happened in between.
    QStringList events;
    // The choice handler handed over with the save-or-share page; tests call it themselves in
    // place of a user's tap.
    std::function<QFuture<void>(PrintingExportingStyle)> onSelected;
    // Runs inside showProgressOverlay, after its event is recorded, which lets a test change the
    // page in the middle of an action.
    std::function<void()> afterOverlayShown;

    bool isMounted() const override { return mounted; }
    // There is no real widget here, so the actions have to cope with a null one.
    QWidget *pageWidget() const override { return nullptr; }
    // Fixed to English, because the expected events contain the translated texts.
    TranslationsPtr translations() const override { return AppLocale(AppLocale::en).buildSync(); }
    void showProgressOverlay() override
    {
        overlay = true;
        events << "overlay";
        if (afterOverlayShown)
            afterOverlayShown();
    }
    void updateProgressOverlay(int done, int total) override { events << QStringLiteral("progress %1/%2").arg(done).arg(total); }
    bool isProgressOverlayShown() const override { return overlay; }
    void closeProgressOverlay() override
    {
        overlay = false;
        events << "overlay closed";
    }
    void showErrorFlashBar(const QString &message) override { events << "flash: " + message; }
    void showFailure(const std::exception_ptr &failure) override
    {
        // An exception_ptr can only be read by throwing it again. Only std::exception is caught,
        // so a failure of another type would escape into the caller.
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception &error) {
            events << QStringLiteral("failure: ") + error.what();
        }
    }
    void showSuccessFlashBar(const QString &title, const QString &message) override { events << "success: " + title + " | " + message; }
    // Nothing is shown and nothing is chosen: the handler waits in onSelected until the test calls
    // it.
    void pushSaveOrSharePage(std::function<QFuture<void>(PrintingExportingStyle)> selected) override
    {
        onSelected = std::move(selected);
        events << "save or share";
    }
    void popSaveOrSharePage() override { events << "pop"; }
    void closeSheet() override { events << "close sheet"; }
    // Records the bare file name, since the temporary folder's path differs from run to run.
    void pushPdfPreview(const PdfPreviewRouteArgs &args) override { events << "preview " + QFileInfo(args.pdfFile).fileName(); }
};

class FakeSaveFile final : public FileSaver {
public:
    QFuture<std::optional<QString>> saveFile(const QString &name, const QByteArray &bytes, const FileType &type,
                                             const QString &mimeType) override
    {
        // The first field is 1 when the bytes begin with a PDF header and 0 otherwise, as in "1
        // tovrik_... pdf application/pdf". The call is recorded before the failure check, so
        // failing calls are listed too.
        calls << QStringLiteral("%1 %2 %3 %4").arg(bytes.startsWith("%PDF")).arg(name, type.extensions.value(0), mimeType);
        // Checked ahead of answer, so a failure set later in a test wins even if an earlier step
        // left an answer behind.
        if (failure)
            return foundation::failedFuture<std::optional<QString>>(failure);
        return QtFuture::makeReadyFuture(answer);
    }
    QStringList calls;
    std::optional<QString> answer; // none: the dialog was cancelled
    std::exception_ptr failure;
};

// Refuses each share after noting the file name and subject, so it only serves to test the failure
// path.
class FakeShare final : public Share {
public:
    QFuture<ShareResultStatus> shareFiles(const QStringList &paths, const QString &subject, const QString &) override
    {
        calls << QFileInfo(paths.value(0)).fileName() + " | " + subject;
        return foundation::failedFuture<ShareResultStatus>(std::runtime_error("share refused"));
    }
    QStringList calls;
};

// The PDF actions over the register fixture's items, the real generators, stamps and change
// tracker, a documents folder of their own and fake platform facilities.
class PrintPdfActionsTest : public UseCaseFixture {
protected:
    // Builds the container and the actions for one print state. It may be called again within a
    // test: container and actions are replaced, while page, documents and running keep what they
    // hold.
    void start(const PrintingFormatState &state, std::vector<foundation::ProviderOverride> more = {})
    {
        // Built on the fixture's own repository, so stamps can be read back through
        // repository->watchItem.
        trackPrinting = std::make_shared<TrackPrinting>(settings, repository, tracker, loggingService, clock);
        std::vector<foundation::ProviderOverride> overrides{
            loggerProvider.overrideWithValue(logger),
            loggingServiceProvider.overrideWithValue(loggingService),
            itemsLabelsRepositoryProvider.overrideWithValue(itemsLabels),
            trackPrintingProvider.overrideWithValue(trackPrinting),
            pdfFileSaverProvider.overrideWithValue(std::make_shared<const PdfFileSaverImpl>([this] { return documents.path(); })),
            fileSaverProvider.overrideWithValue(saveFile),
            shareProvider.overrideWithValue(share),
            printingFormatStateProvider.overrideWith([state] { return std::make_unique<FixedPrintSettings>(state); }),
        };
        // Extra overrides go after the standard ones; the test that uses them replaces a provider
        // that is not in the list above.
        overrides.insert(overrides.end(), more.begin(), more.end());
        container = std::make_unique<foundation::ProviderContainer>(overrides);
        actions = std::make_unique<PrintPdfActions>(*container, page);
    }
    void TearDown() override
    {
        // What the save-or-share page was handed holds the actions, which hold this page.
        page->onSelected = nullptr;
        // Released in the reverse of the order start creates them: the actions refer to the
        // container, and the container's overrides share trackPrinting.
        actions.reset();
        container.reset();
        trackPrinting.reset();
        UseCaseFixture::TearDown();
    }

    // Reports each change of the running action as text, with "none" for its end, so one complete
    // save leaves "save", "none".
    PrintPdfActions::RunningAction recordRunning()
    {
        return [this](std::optional<GeneratingAction> action) { running << (action ? enumName(*action) : QStringLiteral("none")); };
    }
    // Returns once the action's future has finished, so expectations can follow directly.
    void save() { await(actions->saveToDevice(recordRunning()), 60000); }
    void preview() { await(actions->showPreview(recordRunning()), 60000); }

    // Runs of the printing stamps (their first line; the change tracker's own line has no label count).
    int stampRuns() const
    {
        int runs = 0;
        for (const QString &line : logLines())
            runs += line.startsWith(QStringLiteral("Tracking printing session: ")) && line.endsWith(QStringLiteral(" labels"));
        return runs;
    }
    // Names without their folder, which is the form the page and the fakes record as well.
    QStringList storedFiles() const { return QDir(documents.path()).entryList(QDir::Files); }

    static PrintingFormatState printList(QList<PrintingItemState> list)
    {
        // With 24 labels to a page, the small lists of these tests fit on one page, hence the
        // single "progress 1/1" they expect.
        return PrintingFormatState{}.copyWith({.itemsPerPage = 24, .itemsToPrintWithCount = list});
    }

    // A fresh folder for each test, as googletest creates a new fixture object every time; it is
    // deleted together with the fixture.
    QTemporaryDir documents;
    std::shared_ptr<FakePrintPage> page = std::make_shared<FakePrintPage>();
    std::shared_ptr<FakeSettingsRepository> settings = std::make_shared<FakeSettingsRepository>();
    std::shared_ptr<FakeSaveFile> saveFile = std::make_shared<FakeSaveFile>();
    std::shared_ptr<FakeShare> share = std::make_shared<FakeShare>();
    std::shared_ptr<TrackPrinting> trackPrinting;
    std::unique_ptr<foundation::ProviderContainer> container;
    std::unique_ptr<PrintPdfActions> actions;
    // Grows over all actions of a test until it is cleared.
    QStringList running;
};

TEST_F(PrintPdfActionsTest, SavingStampsOnceAndOffersToSaveOrShare)
{
    // Two copies of a and one of b make three labels on one page, and each item is stamped with
    // its own count.
    start(printList({{.count = 2, .dbItemId = "a"}, {.count = 1, .dbItemId = "b"}}));
    save();
    EXPECT_EQ(page->events, QStringList({"overlay", "progress 1/1", "overlay closed", "save or share"}));
    EXPECT_EQ(running, QStringList({"save", "none"}));
    // Has to be an ASSERT: the lines below index the list and would read past its end if no file
    // was stored.
    ASSERT_EQ(storedFiles().size(), 1);
    EXPECT_TRUE(storedFiles()[0].startsWith("tovrik_"));
    // One run covers both items; it is not one run per item or per copy.
    EXPECT_EQ(stampRuns(), 1);
    EXPECT_EQ(firstValue(repository->watchItem("a"))->lastPrintedCount, 2);
    EXPECT_EQ(firstValue(repository->watchItem("b"))->lastPrintedCount, 1);

    // Choosing "save to device" hands the bytes to the save-file facility, then closes the sheet.
    page->events.clear();
    // No answer is set yet, so this is a cancelled dialog: there is no confirmation, but the page
    // is popped and the sheet closes all the same.
    await(page->onSelected(PrintingExportingStyle::saveToDevice));
    EXPECT_EQ(saveFile->calls, QStringList({"1 " + storedFiles()[0] + " pdf application/pdf"}));
    EXPECT_EQ(page->events, QStringList({"pop", "close sheet"}));
    // Saved where the user chose: the confirmation names the file, and the sheet closes still.
    page->events.clear();
    saveFile->answer = QStringLiteral("/home/user/Documents/labels.pdf");
    // The choice can arrive after the print page is gone; confirming, popping and closing must not
    // depend on it being mounted.
    page->mounted = false;
    await(page->onSelected(PrintingExportingStyle::saveToDevice));
    EXPECT_EQ(page->events, QStringList({"success: PDF saved | labels.pdf", "pop", "close sheet"}));
    page->mounted = true;
    // Sharing passes the stored file; a refusal of the facility is shown and the page stays.
    page->events.clear();
    await(page->onSelected(PrintingExportingStyle::share));
    EXPECT_EQ(share->calls, QStringList({storedFiles()[0] + " | Tovrik labels"}));
    // Neither "pop" nor "close sheet" may appear, so the user can still make another choice.
    EXPECT_EQ(page->events, QStringList({"failure: share refused"}));
    // Still the one file from the save: choosing a destination reuses it and generates nothing
    // new.
    EXPECT_EQ(storedFiles().size(), 1);

    // A file the facility could not write: no confirmation, the failure with its cause, the page stays.
    page->events.clear();
    saveFile->failure = std::make_exception_ptr(foundation::FileWriteError("/media/full/labels.pdf", foundation::FileWriteCause::diskFull, "No space left on device"));
    await(page->onSelected(PrintingExportingStyle::saveToDevice));
    EXPECT_EQ(page->events, QStringList({"failure: Cannot write /media/full/labels.pdf: No space left on device"}));
}

TEST_F(PrintPdfActionsTest, APreviewStoresTheFileAndStampsNothing)
{
    // copyWith changes the mode alone, so the item list and page size from printList stay in
    // place.
    start(printList({{.count = 1, .dbItemId = "c"}}).copyWith({.printMode = PrintMode::table}));
    preview();
    ASSERT_EQ(storedFiles().size(), 1);
    EXPECT_TRUE(storedFiles()[0].startsWith("tovrik_table_"));
    EXPECT_EQ(page->events, QStringList({"overlay", "progress 1/1", "overlay closed", "preview " + storedFiles()[0]}));
    EXPECT_EQ(running, QStringList({"preview", "none"}));
    EXPECT_EQ(stampRuns(), 0);
    EXPECT_EQ(firstValue(repository->watchItem("c"))->lastPrintedAt, std::nullopt);

    // A save after the preview writes its own file and stamps once.
    save();
    // The log covers the whole test, so a total of one also shows that the preview added no run.
    EXPECT_EQ(stampRuns(), 1);
    EXPECT_EQ(firstValue(repository->watchItem("c"))->lastPrintedCount, 1);
    EXPECT_EQ(running, QStringList({"preview", "none", "save", "none"}));
}

TEST_F(PrintPdfActionsTest, FailuresShowTheirFlashBarAndResetTheRunningAction)
{
    const GenerateAndSavePrintPdfPtr failing = std::make_shared<const GenerateAndSavePrintPdf>(
        std::make_shared<const FailingLabels>(), nullptr, std::make_shared<const PdfFileSaverImpl>(), loggingService);
    start(printList({{.count = 1, .dbItemId = "a"}}), {generateAndSavePrintPdfProvider.overrideWithValue(failing)});
    save();
    // No progress entry, because generation fails before a page is reported. The overlay goes away
    // before the message appears.
    EXPECT_EQ(page->events, QStringList({"overlay", "overlay closed", "flash: Failed to save PDF"}));
    preview();
    // Skips the three events the save left, as the list was not cleared in between.
    EXPECT_EQ(page->events.mid(3), QStringList({"overlay", "overlay closed", "flash: Failed to create PDF preview"}));
    EXPECT_EQ(running, QStringList({"save", "none", "preview", "none"}));
    EXPECT_EQ(stampRuns(), 0);
    EXPECT_TRUE(logLines().contains("Failed to generate/save PDF"));
}

TEST_F(PrintPdfActionsTest, NothingToPrintWritesAndStampsNothing)
{
    const QList<QList<PrintingItemState>> lists{
        {},                                    // an empty print list selects no item
        {{.count = 1, .dbItemId = "deleted"}}, // items that are all gone
        {{.count = 0, .dbItemId = "a"}},       // no copy of any label
    };
    // Each round calls start anew, so events and running are emptied first; the folder is
    // deliberately left alone.
    for (const auto &list : lists) {
        page->events.clear();
        running.clear();
        start(printList(list));
        save();
        // Saving uses the same message as previewing when there is nothing to print.
        EXPECT_EQ(page->events, QStringList({"overlay", "overlay closed", "flash: No items to preview"}));
        preview();
        EXPECT_EQ(running, QStringList({"save", "none", "preview", "none"}));
    }
    // Checked after the loop: the folder is shared by all rounds, so a file written in any of them
    // would show up here.
    EXPECT_TRUE(storedFiles().isEmpty());
    EXPECT_EQ(stampRuns(), 0);
}

TEST_F(PrintPdfActionsTest, APageThatLeavesEndsTheActionQuietly)
{
    start(printList({{.count = 1, .dbItemId = "a"}}));
    // The page disappears while the overlay is being shown, before any page of the document has
    // been reported.
    page->afterOverlayShown = [this] { page->mounted = false; };
    save();
    // No message and no save-or-share page for a page that has left, yet the overlay is still
    // closed and the running action reset.
    EXPECT_EQ(page->events, QStringList({"overlay", "overlay closed"}));
    EXPECT_FALSE(page->overlay);
    EXPECT_EQ(running, QStringList({"save", "none"}));
    EXPECT_EQ(stampRuns(), 0);
}

TEST_F(PrintPdfActionsTest, TheStampsOfATableNameItsColumnsAndTheLaterEntryOfAnIdCounts)
{
    // The provider's state does not matter here, since trackPrintingSession is given its state as
    // an argument.
    start({});
    // The same id is listed with 4 and then 2 copies. The later entry replaces the earlier one, so
    // both the total and the item's stamp are 2, neither 4 nor 6.
    const PrintingFormatState table = PrintingFormatState{}.copyWith(
        {.printMode = PrintMode::table, .itemsToPrintWithCount = QList<PrintingItemState>{{.count = 4, .dbItemId = "a"}, {.count = 2, .dbItemId = "a"}}});
    const QList<ItemWithLabels> items = firstValue(itemsLabels->watchItemsWithLabels(ItemsFilter{.ids = QStringList{"a"}}));
    // Calls the stamping step directly, without generating or storing a PDF.
    await(PrintPdfActions::trackPrintingSession(*container, table, items));
    const QList<StoredEntry> entries = awaitEntries(1);
    EXPECT_EQ(entries[0].newValue("labelSize"), "table (ID, Name, Location, Type, Notes)");
    EXPECT_EQ(entries[0].newValue("printMode"), "table");
    EXPECT_EQ(entries[0].newValue("totalLabels"), "2");
    EXPECT_EQ(firstValue(repository->watchItem("a"))->lastPrintedCount, 2);
}

TEST(PrintPdfSetupTest, PageSetupAndHeadersOfThePrintPage)
{
    // Declared before the setup, which keeps a plain pointer to it as its context.
    QWidget screen;
    const pagepress::PageSetup setup = PrintPdfActions::createPageSetup(&screen);
    EXPECT_EQ(setup.pageFormat, pagepress::PageFormat::a4);
    EXPECT_EQ(setup.orientation, pagepress::DocumentOrientation::portrait);
    EXPECT_EQ(setup.margins, 20);
    EXPECT_EQ(setup.scale, 1);
    EXPECT_EQ(setup.quality, 4.0);
    EXPECT_EQ(setup.renderMode, pagepress::PDFRenderMode::isolated);
    EXPECT_EQ(setup.context, &screen);

    const TranslationsPtr czech = await(AppLocale(AppLocale::cs).build());
    const TableColumnHeaders headers = PrintPdfActions::createHeaders(*czech);
    // The same literals are expected in Czech as in the English headers below, while name and
    // count are compared with the Czech translations.
    EXPECT_EQ(headers.id, "ID");
    EXPECT_EQ(headers.expiration, "Exp.");
    EXPECT_EQ(headers.name, czech->columnName());
    EXPECT_EQ(headers.count, czech->columnCount());
    // Compares the complete set of headers at once, so a swapped pair of columns would fail too.
    EXPECT_EQ(PrintPdfActions::createHeaders(*AppLocale(AppLocale::en).buildSync()),
              (TableColumnHeaders{"ID", "Name", "Description", "Location", "Type", "Tags", "Qty", "Exp.", "Notes"}));
}

} // namespace
