#include "bulk_insert_fixture.h"

#include "tovrik/domain/errors/import_errors.h"
#include "tovrik/infrastructure/import/import_file_decoder.h"
#include "tovrik/presentation/pages/bulk_insert/bulk_insert_body.h"
#include "tovrik/presentation/pages/bulk_insert/bulk_insert_confirm_step.h"
#include "tovrik/presentation/pages/bulk_insert/bulk_insert_page.h"
#include "tovrik/presentation/pages/bulk_insert/bulk_insert_preview_step.h"
#include "tovrik/presentation/pages/bulk_insert/bulk_insert_select_file_step.h"
#include "tovrik/presentation/pages/bulk_insert/import_preview_cards.h"
#include "tovrik/presentation/utils/file_drop_target.h"
#include "tovrik_ui/components/buttons/c_multi_toggle_button.h"
#include "tovrik_ui/components/data/c_drop_zone.h"
#include "tovrik_ui/components/data/c_progress_bar.h"
#include "tovrik_ui/components/data/c_stepper.h"
#include "tovrik_ui/components/extra/c_status_chip.h"
#include "tovrik_ui/components/icon/c_icon_text.h"
#include "tovrik_ui/components/info/c_info_banner.h"
#include "tovrik_ui/components/info/c_status_header.h"
#include "tovrik_ui/components/info/c_summary_card.h"
#include "tovrik_ui/modal_sheet/lazy_column.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

using namespace bulkinsert;
using namespace tovrik_ui;

namespace {

const QByteArray kLabels = "type,parent_name,name\n"
                           "location,,Building A\n"
                           "location,Building A,Floor 1\n"
                           "type,,Electronics\n"
                           "tag,,Fragile\n";

// Two good rows, one naming a location that does not exist, one a type that does not exist.
const QByteArray kItems = "name,code,location,type,quantity,tags\n"
                          "Drill,D-1,Home,Tools,2,Red\n"
                          "Lamp,,Garage,Tools,1,\n"
                          "Chair,,Kitchen,Furniture,1,\n"
                          "Kettle,K-9,Kitchen,,3,\"Red\"\n";

class BulkInsertWizardTest : public BulkInsertTest {
protected:
    BulkInsertPage *openPage(int width = 420, int height = 900) { return show(new BulkInsertPage, width, height); }

    BulkInsertSelectFileStep *fileStep() const { return find<BulkInsertSelectFileStep>("step"); }
    CDropZone *dropZone() const { return find<CDropZone>("dropZone"); }
    CStepper *stepper() const { return find<CStepper>("stepper"); }

    // Picks `name` in the file dialog and waits until it is read and validated.
    void pick(const QString &name, const QByteArray &bytes, bool accepted = true)
    {
        pickNext(name, bytes);
        clickAndWait(accepted);
    }
    // Taps the drop area (the picker answers) and waits until the file is processed, or refused.
    void clickAndWait(bool accepted = true)
    {
        int finished = 0;
        const auto counting =
            QObject::connect(fileStep(), &BulkInsertSelectFileStep::processingFinished, [&finished] { ++finished; });
        click(dropZone());
        if (accepted)
            finish([&finished] { return finished > 0; });
        else
            finish([this] { return flashTexts().contains("Supported: .csv"); });
        QObject::disconnect(counting);
    }
    // Drops `paths` and waits until the first is read and validated.
    void dropAndWait(const QStringList &paths)
    {
        int finished = 0;
        const auto counting =
            QObject::connect(fileStep(), &BulkInsertSelectFileStep::processingFinished, [&finished] { ++finished; });
        dropOn(dropZone(), paths);
        finish([&finished] { return finished > 0; });
        QObject::disconnect(counting);
    }
    void next() { click(button("next")); advance(400); }

    // The drop area's title as shown.
    QString zoneTitle() { return fileStep()->dropZoneOptions().title.resolve(textsOf(AppLocale::en)); }

    QList<QWidget *> cards() const { return const_cast<BulkInsertWizardTest *>(this)->host().findChildren<QWidget *>("previewCard"); }
};

TEST_F(BulkInsertWizardTest, AFreshWizardOffersLabelsOnTheFirstStep)
{
    openPage();
    EXPECT_EQ(find<CMultiToggleButton>("typeToggle")->selectedIndex(), 0);
    EXPECT_EQ(stepper()->currentStep(), 1);
    EXPECT_EQ(stepper()->stepCount(), 3);
    EXPECT_EQ(button("back")->labelText(), "Cancel");
    EXPECT_FALSE(enabled("next"));
    EXPECT_TRUE(dropZone()->isIdle());
    EXPECT_EQ(zoneTitle(), "Drop CSV file here");
    shoot("bulk-insert-select-file");

    // Items in Czech: the example and the guide use the Czech column names.
    find<CMultiToggleButton>("typeToggle")->tapOption(1);
    setTexts(textsOf(AppLocale::cs));
    advance(800);
    EXPECT_EQ(state().importType, ImportType::items);
    shoot("bulk-insert-select-file-items-cs");
}

TEST_F(BulkInsertWizardTest, APickedFileIsReadValidatedAndShown)
{
    openPage();
    pick("labels.csv", kLabels);
    EXPECT_EQ(state().fileName, QString("labels.csv"));
    EXPECT_EQ(picker->offeredExtensions, QStringList{"csv"});
    EXPECT_EQ(picker->offeredTypeName, "CSV files");
    EXPECT_EQ(state().validCount(), 4);
    EXPECT_EQ(zoneTitle(), "labels.csv");
    EXPECT_EQ(dropZone()->boxBorder(), lightColorScheme().green);
    EXPECT_TRUE(enabled("next"));

    // Only names ending in .csv (any case) are taken; others change nothing.
    const struct {
        const char *name;
        bool accepted;
    } names[] = {{"LABELS.CSV", true}, {"labels.csv.txt", false}, {"labels.txt", false}};
    for (const auto &c : names) {
        SCOPED_TRACE(c.name);
        const ImportState before = state();
        pick(c.name, "type,name\ntag,Other\n", c.accepted);
        EXPECT_EQ(flashTexts().contains("Supported: .csv"), !c.accepted);
        EXPECT_EQ(state().fileName == QString(c.name), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(state(), before);
        }
        advance(4000); // the flash bar has gone
    }
}

TEST_F(BulkInsertWizardTest, APickedFileIsCheckedByNameAndSizeBeforeItIsRead)
{
    openPage();
    // The dialog answers with the path alone; the step reads the file itself.
    pick("labels.csv", kLabels);
    EXPECT_EQ(picker->askedWithData, std::optional<bool>(false));
    EXPECT_EQ(state().rowCount, 4);

    // A file above the limit is refused by its size: it is never opened (this one is not there).
    picker->picked = PickedFile{directory.filePath("huge.csv"), "huge.csv", ImportFileDecoder::kMaxFileBytes + 1, std::nullopt};
    clickAndWait();
    EXPECT_TRUE(std::dynamic_pointer_cast<const ImportFileTooLargeError>(state().formatError));
    EXPECT_FALSE(flashTexts().contains("Could not read file"));

    // A picked file that has gone meanwhile.
    advance(4000);
    picker->picked = PickedFile{directory.filePath("gone.csv"), "gone.csv", 10, std::nullopt};
    click(dropZone());
    finish([this] { return flashTexts().contains("Could not read file"); });
    EXPECT_FALSE(fileStep()->isProcessing());
}

// A pipe or a device reports no size: the import reads at most its limit from it and tells the
// file as too large, naming the limit.
TEST_F(BulkInsertWizardTest, AFileWithoutASizeIsReadOnlyUpToTheLimit)
{
    openPage();
    const QString pipe = directory.filePath("pipe.csv");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    struct sigaction ignore {}, previous{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    // Far more than the limit, until the reader goes.
    std::thread writer([pipe] {
        const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY);
        const QByteArray row = QByteArray("type,name\n") + QByteArray(1 << 20, 'x');
        for (int i = 0; fd >= 0 && i < 40 && ::write(fd, row.constData(), size_t(row.size())) > 0; ++i) {
        }
        if (fd >= 0)
            ::close(fd);
    });
    dropAndWait({pipe});
    writer.join();
    ::sigaction(SIGPIPE, &previous, nullptr);
    const RepositoryErrorPtr error = state().formatError;
    ASSERT_TRUE(std::dynamic_pointer_cast<const ImportFileTooLargeError>(error));
    EXPECT_TRUE(flashTexts().join(u' ').contains("File Too Large")) << flashTexts().join(u'|').toStdString();
    EXPECT_EQ(error->errorMessage(*AppLocale(AppLocale::en).buildSync()).description(),
              "The file is larger than 32 MB, the most an import reads. Split it into smaller files and import them one by one.");
    EXPECT_TRUE(error->errorMessage(*AppLocale(AppLocale::cs).buildSync()).description().contains("32 MB"));

    // A device without end.
    advance(4000);
    ASSERT_TRUE(QFile::link("/dev/zero", directory.filePath("zero.csv")));
    dropAndWait({directory.filePath("zero.csv")});
    EXPECT_TRUE(std::dynamic_pointer_cast<const ImportFileTooLargeError>(state().formatError));
}

TEST_F(BulkInsertWizardTest, DropsReadTheFirstFileAndFollowTheDrag)
{
    openPage();
    const QString first = fileOnDisk("first.csv", kLabels);
    const QString second = fileOnDisk("second.csv", "type,name\ntag,X\n");
    dropAndWait({first, second, fileOnDisk("third.csv", "type,name\ntag,Y\n")});
    EXPECT_EQ(state().fileName, QString("first.csv"));
    EXPECT_EQ(state().rowCount, 4);

    // A drag over the loaded file's area shows the primary look until it leaves.
    dragOver(dropZone());
    EXPECT_TRUE(dropZone()->isIdle());
    dragOver(dropZone(), FileDropEvent::Kind::exited);
    EXPECT_EQ(dropZone()->boxBorder(), lightColorScheme().green);

    // While a file is processed, drops are not received: the second drop arrives while the
    // first is read.
    const QPointF centre = centreOf(dropZone());
    int finished = 0;
    QObject::connect(fileStep(), &BulkInsertSelectFileStep::processingFinished, [&finished] { ++finished; });
    drops->drop({second}, centre);
    drops->drop({fileOnDisk("fourth.csv", "type,name\ntag,Z\n")}, centre);
    finish([&finished] { return finished > 0; });
    advance(100);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(state().fileName, QString("second.csv"));

    // A file that cannot be read.
    dropOn(dropZone(), {directory.filePath("gone.csv")});
    finish([this] { return flashTexts().contains("Could not read file"); });
    EXPECT_FALSE(fileStep()->isProcessing());
    EXPECT_EQ(state().fileName, QString("second.csv"));
}

TEST_F(BulkInsertWizardTest, AFileThatFailsAfterAGoodOneShowsTheErrorAndBlocksNext)
{
    openPage();
    pick("labels.csv", kLabels);
    ASSERT_TRUE(enabled("next"));
    dropAndWait({fileOnDisk("broken.csv", "name\nFragile\n")});
    advance(300);
    EXPECT_TRUE(std::dynamic_pointer_cast<const ImportMissingColumnsError>(state().formatError));
    EXPECT_EQ(zoneTitle(), "Error parsing file");
    EXPECT_EQ(dropZone()->boxBorder(), lightColorScheme().red);
    EXPECT_FALSE(enabled("next"));
    ASSERT_EQ(flashTexts().size(), 1);
    EXPECT_TRUE(flashTexts().first().startsWith("Import failed: ")) << flashTexts().first().toStdString();
    shoot("bulk-insert-drop-error");
}

TEST_F(BulkInsertWizardTest, ThePreviewShowsEveryRowAndTheErrorsOnlyView)
{
    openPage();
    find<CMultiToggleButton>("typeToggle")->tapOption(1);
    settle();
    pick("items.csv", kItems);
    next();
    ASSERT_EQ(stepper()->currentStep(), 2);
    EXPECT_EQ(state().validCount(), 2);
    EXPECT_EQ(state().errorCount(), 2);
    EXPECT_EQ(cards().size(), 4);
    EXPECT_EQ(find<BulkInsertPreviewStep>("step")->list()->count(), 6); // the bar, 4 cards, the red banner
    shoot("bulk-insert-preview-items");

    // Every field's caption stands whole, also over a value narrower than itself (a count).
    const auto captions = host().findChildren<tovrik_ui::TextSpanView *>("fieldCaption");
    ASSERT_FALSE(captions.isEmpty());
    for (const tovrik_ui::TextSpanView *caption : captions)
        EXPECT_GE(caption->width(), caption->sizeHint().width()) << caption->plainText().toStdString();

    // Fields turn red by the class of the row's error, not by its wording.
    const auto card = [this](const QString &name) -> ItemPreviewCard * {
        for (auto *c : host().findChildren<ItemPreviewCard *>())
            if (c->content().name == name)
                return c;
        return nullptr;
    };
    const QColor red = lightColorScheme().red;
    ASSERT_TRUE(card("Lamp") && card("Chair"));
    EXPECT_EQ(card("Lamp")->fieldValues()[0]->textColor(), red);
    EXPECT_NE(card("Lamp")->fieldValues()[1]->textColor(), red);
    EXPECT_NE(card("Chair")->fieldValues()[0]->textColor(), red);
    EXPECT_EQ(card("Chair")->fieldValues()[1]->textColor(), red);
    setTexts(textsOf(AppLocale::cs));
    settle();
    EXPECT_EQ(card("Lamp")->fieldValues()[0]->textColor(), red);

    // Errors only: the two error cards, the counts of all rows.
    setTexts(textsOf(AppLocale::en));
    click(find("errorsOnly"));
    advance(300);
    EXPECT_EQ(cards().size(), 2);
    EXPECT_TRUE(find<CInfoBanner>("rowsHaveErrors"));
    EXPECT_EQ(find<ValidationStatsBar>("statsBar")->validChip()->accessibleName(), "2 Valid");

    // Removing every valid row disables Next; Back still returns to step 1 (the switch is off
    // when the preview is shown again).
    click(find("errorsOnly"));
    advance(300);
    (void)notifier().removeRow(1);
    (void)notifier().removeRow(4);
    settle();
    EXPECT_FALSE(enabled("next"));
    click(button("back"));
    EXPECT_EQ(stepper()->currentStep(), 1);
}

TEST_F(BulkInsertWizardTest, ThePreviewNamesTheEncodingTheFileWasReadIn)
{
    openPage();
    const QByteArray windows1250 = "typ;nazev\nlokace;Sklad \xC8. 1\nstitek;K\xF8" "ehk\xE9\ntyp;N\xE1\xF8" "ad\xED\n";
    pick("stitky.csv", windows1250);
    next();
    ASSERT_EQ(stepper()->currentStep(), 2);
    EXPECT_EQ(state().labelRows.value(0).name, QStringLiteral("Sklad Č. 1"));
    EXPECT_EQ(state().labelRows.value(1).name, QStringLiteral("Křehké"));
    EXPECT_EQ(state().labelRows.value(2).name, QStringLiteral("Nářadí"));
    EXPECT_EQ(find<CInfoBanner>("readAsEncoding")->titleText(), "Read as Windows-1250");
    shoot("bulk-insert-preview-encoding");
}

TEST_F(BulkInsertWizardTest, ErrorsOnlyWithoutErrorsShowsTheNoErrorsBanner)
{
    openPage();
    pick("labels.csv", kLabels);
    next();
    shoot("bulk-insert-preview-labels");
    click(find("errorsOnly"));
    advance(300);
    LazyColumn *list = find<BulkInsertPreviewStep>("step")->list();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->count(), 2);
    EXPECT_TRUE(find<CInfoBanner>("noErrors"));
    EXPECT_FALSE(find<CInfoBanner>("rowsHaveErrors"));
    EXPECT_TRUE(cards().isEmpty());

    // Choosing Items on the preview starts over on the first step.
    find<CMultiToggleButton>("typeToggle")->tapOption(1);
    advance(300);
    EXPECT_EQ(stepper()->currentStep(), 1);
    EXPECT_TRUE(dropZone()->isIdle());
    EXPECT_FALSE(enabled("next"));
}

TEST_F(BulkInsertWizardTest, LabelsAreImportedOnceAndTheSuccessPageStays)
{
    openPage();
    pick("labels.csv", "type,name\ntag,Fragile\ntag,Heavy\ntype,\n");
    next();
    next();
    ASSERT_EQ(stepper()->currentStep(), 3);
    // Only tag rows are valid: just the "Tags" card.
    EXPECT_TRUE(find<CSummaryCard>("summary_tag"));
    EXPECT_FALSE(find<CSummaryCard>("summary_location"));
    EXPECT_FALSE(find<CSummaryCard>("summary_type"));
    EXPECT_FALSE(button("next"));
    EXPECT_EQ(button("import")->labelText(), "Import 2 Labels");
    shoot("bulk-insert-confirm-labels");

    const int before = count("labels");
    click(button("import"));
    finish([this] { return find<BulkInsertConfirmStep>("step")->isDone(); });
    advance(600);
    EXPECT_EQ(count("labels"), before + 2);
    EXPECT_EQ(find<CStatusHeader>("successHeader")->accessibleName(), "Import Complete!");

    // Back from the success page leaves nothing to import again.
    click(button("back"));
    advance(300);
    EXPECT_EQ(stepper()->currentStep(), 2);
    EXPECT_EQ(state().validCount(), 0);
    EXPECT_FALSE(enabled("next"));
    EXPECT_EQ(count("labels"), before + 2);
}

TEST_F(BulkInsertWizardTest, TheBarAdvancesWhileTwoThousandItemsAreWritten)
{
    openPage();
    find<CMultiToggleButton>("typeToggle")->tapOption(1);
    settle();
    QByteArray file = "name,location\n";
    for (int i = 1; i <= 2000; ++i)
        file += "Item " + QByteArray::number(i) + ",Kitchen\n";
    pick("many.csv", file);
    next();
    next();
    auto *step = find<BulkInsertConfirmStep>("step");
    QList<std::pair<int, int>> reports;
    QObject::connect(step, &BulkInsertConfirmStep::progressChanged, [&](int current, int total) { reports.append({current, total}); });
    QTest::mouseClick(button("import"), Qt::LeftButton);
    // Right after the press: 0 of the valid rows; the bar replaces the button on the next pass.
    EXPECT_TRUE(step->isImporting());
    EXPECT_EQ(step->progressCurrent(), 0);
    EXPECT_EQ(step->progressTotal(), 2000);
    QCoreApplication::processEvents();
    EXPECT_TRUE(step->progressBar());
    EXPECT_TRUE(button("importing"));
    finish([step] { return step->isDone(); });

    ASSERT_GE(reports.size(), 2);
    for (qsizetype i = 1; i < reports.size(); ++i)
        EXPECT_GT(reports[i].first, reports[i - 1].first);
    EXPECT_LT(reports.first().first, 2000);
    EXPECT_EQ(reports.last(), std::make_pair(2000, 2000));
    EXPECT_EQ(count("items"), 2000);
}

} // namespace
