// The print loop of the label printer over a fake repository: the job, the progress, failures and
// the printing stamps.
#include "foundation/logging/logger.h"
#include "foundation/logging/logger_settings.h"
#include "tovrik/application/use_cases/printing/track_printing.h"
#include "tovrik/infrastructure/niimbot/niimbot_repository_provider.h"
#include "tovrik/presentation/printing/niimbot/print_to_niimbot.h"

#include "tovrik/application/services/niimbot/niimbot_printing_states.h"
#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/application/use_cases/niimbot/niimbot_use_case_providers.h"
#include "tovrik/application/use_cases/printing/printing_use_case_providers.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/presentation/printing/niimbot/niimbot_label_image.h"

#include "support/event_loop.h"
#include "tovrik/application/niimbot/fake_niimbot_repository.h"

#include "printing_samples.h"

#include "prentor/image_encoder.h"
#include "prentor/printer_models.h"
#include "tovrik/domain/printing/label_size_spec.h"

#include <QTransform>

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

using namespace testsupport;
using namespace tovrik;

namespace {

// The print sheet as the loop sees it: it records the flash bars.
class RecordingSheet final : public NiimbotPrintHost {
public:
    // Reads the field afresh at each call, so a test can close the sheet by changing mounted after
    // start().
    bool isMounted() const override { return mounted; }
    TranslationsPtr translations() const override { return AppLocale(AppLocale::en).buildSync(); }
    void showErrorFlashBar(const QString &message) override { flashes << "error: " + message; }
    void showSuccessFlashBar(const QString &message) override { flashes << "success: " + message; }

    bool mounted = true;
    QStringList flashes;
};

// Sets up a whole print run around three replaceable parts: the fake printer, the sheet and the
// logger. A test first changes repository or sheet if it needs to, then calls start(), then
// print(), and only then looks at what the fakes recorded.
class PrintToNiimbotTest : public ::testing::Test {
protected:
    // Must run after a test has replaced repository, because the override below keeps the pointer
    // it is given here and the onLabel hook is set on that same object. By default the item list
    // holds two items, i1 and i2.
    void start(const PrintingFormatState &state, QList<ItemWithLabels> items = numberedItems(2))
    {
        // Only the console output is off. The logger still has to keep its history, because
        // stampRuns() counts from it.
        foundation::LoggerSettings quiet;
        quiet.useConsoleLogs = false;
        logger = std::make_shared<foundation::Logger>(quiet);
        container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::ProviderOverride>{
            loggerProvider.overrideWithValue(logger),
            niimbotRepositoryProvider.overrideWithValue(std::static_pointer_cast<NiimbotRepository>(repository)),
            watchItemsWithLabelsCallProvider.overrideWith(
                [items](foundation::Ref &, const std::optional<ItemsFilter> &) { return foundation::Stream<QList<ItemWithLabels>>::value(items); }),
            printingFormatStateProvider.overrideWith([state] { return std::make_unique<FixedPrintSettings>(state); }),
            // Each stamping run is counted by the line it logs when it cannot reach a register.
            trackPrintingProvider.overrideWith([](foundation::Ref &) -> TrackPrintingPtr { throw std::runtime_error("no register here"); }),
        });
        // The print sheet's section watches both holders; record what they hold as each label arrives.
        watches.push_back(container->listen(niimbotPrintingProgressStateProvider, [](const auto &) {}));
        watches.push_back(container->listen(niimbotPrintingStateProvider, [](const auto &) {}));
        // The fake calls this for each label it receives, so each entry of progress shows what the
        // sheet would display at that moment. The index counts from zero: index 0 of 5 gives "1 /
        // 5 20% Item 1". An empty holder is written as "none", which makes a missing update
        // visible in the comparison.
        repository->onLabel = [this] {
            const auto p = progressNow();
            // The item name is filled in last, so a percent sign followed by a digit in a name
            // can't be taken for another place marker.
            progress << (p ? QStringLiteral("%1 / %2 %3% %4").arg(p->index + 1).arg(p->total).arg(p->percent()).arg(p->itemName) : "none");
            EXPECT_TRUE(printingNow());
        };
    }
    // Waits until the loop has ended, so the checks after it see the final state of the sheet and
    // of both holders.
    void print() { await(printToNiimbot(*container, sheet)); }
    // Depends on the exact text of the log line: if that message is reworded, the count drops to 0
    // although stamping was still tried. start() makes a new logger, so a count covers only the
    // run since the last start().
    int stampRuns() const
    {
        int runs = 0;
        for (const auto &record : logger->history())
            runs += record.message == "Failed to track printing";
        return runs;
    }
    bool printingNow() { return container->read(niimbotPrintingStateProvider); }
    std::optional<NiimbotPrintingProgress> progressNow() { return container->read(niimbotPrintingProgressStateProvider); }

    // Tests with several cases put a new fake here and a new sheet below before each start(), so
    // that labels and flash bars of one case don't run into the next.
    std::shared_ptr<FakeNiimbotRepository> repository = std::make_shared<FakeNiimbotRepository>();
    std::shared_ptr<RecordingSheet> sheet = std::make_shared<RecordingSheet>();
    foundation::LoggerPtr logger;
    std::unique_ptr<foundation::ProviderContainer> container;
    // Declared after container, so at the end of a test the subscriptions are destroyed before
    // container is.
    std::vector<foundation::ProviderSubscription> watches;
    QStringList progress;
};

// Copies are sent one by one and item by item: 3 of i1 and 2 of i2 make 5 labels, each worth 20%.
// The stamping happens once for the whole job, not once per label or item.
TEST_F(PrintToNiimbotTest, CopiesGiveOneLabelEachWithTheProgressBeforeEachAndOneStampingRun)
{
    start(labelsState(LabelSize::medium, 24, {{.count = 3, .dbItemId = "i1"}, {.count = 2, .dbItemId = "i2"}}));
    print();
    EXPECT_EQ(repository->printed, QStringList({"TOV-0001", "TOV-0001", "TOV-0001", "TOV-0002", "TOV-0002"}));
    EXPECT_EQ(progress, QStringList({"1 / 5 20% Item 1", "2 / 5 40% Item 1", "3 / 5 60% Item 1", "4 / 5 80% Item 2", "5 / 5 100% Item 2"}));
    // 50 × 30 mm at 203 dpi, cut to the 384 dots across the head.
    EXPECT_EQ(repository->labelSizes.value(0), QSize(384, 240));
    EXPECT_EQ(stampRuns(), 1);
    EXPECT_EQ(sheet->flashes, QStringList({"success: Print complete"}));
    // Both holders must be back at rest after the run, or a sheet opened later would still show a
    // print in progress.
    EXPECT_FALSE(printingNow());
    EXPECT_EQ(progressNow(), std::nullopt);
}

TEST_F(PrintToNiimbotTest, AnItemWithoutAnEntryPrintsOnceAndASingleLabelReadsOneOfOne)
{
    // i2 has no entry of its own; i1's entry asks for no copy.
    start(labelsState(LabelSize::small, 24, {{.count = 0, .dbItemId = "i1"}, {.count = 1, .dbItemId = "i3"}}), numberedItems(2));
    // i3 has an entry but isn't among the two listed items, so it adds nothing to the total: 0 for
    // i1 and 1 for i2 make a single label.
    print();
    EXPECT_EQ(repository->printed, QStringList({"TOV-0002"}));
    EXPECT_EQ(progress, QStringList({"1 / 1 100% Item 2"}));
}

// failAt counts labels from 1. Failing at the third label leaves two printed ones, so there is one
// stamping run; failing at the first leaves nothing to stamp. In both cases the run must end with
// one error, no success message and cleared holders.
TEST_F(PrintToNiimbotTest, AFailingLabelStopsTheRunShowsItsTitleAndStampsOnlyWhatPrinted)
{
    struct Case {
        int failAt;
        std::exception_ptr failure;
        QString shown;
        int stampRuns;
    };
    // The known printer error is shown by its title, while any other exception here is shown by
    // its own message.
    const QList<Case> cases{{3, std::make_exception_ptr(BlePrinterNotConnectedError()), "error: Printer Not Connected", 1},
                            {1, std::make_exception_ptr(std::runtime_error("The printer did not answer (PageEnd)")),
                             "error: The printer did not answer (PageEnd)", 0}};
    for (const Case &c : cases) {
        // The new fake has to be in place before start(), which hands it to the container and
        // hooks onLabel onto it.
        repository = std::make_shared<FakeNiimbotRepository>();
        repository->failAtLabel = c.failAt;
        repository->labelFailure = c.failure;
        sheet = std::make_shared<RecordingSheet>();
        start(labelsState(LabelSize::small, 24, {{.count = 3, .dbItemId = "i1"}, {.count = 2, .dbItemId = "i2"}}));
        print();
        // The fake also records the label that fails, so failing at 3 leaves three entries
        // although only two labels came out.
        EXPECT_EQ(repository->printed.size(), c.failAt);
        EXPECT_EQ(sheet->flashes, QStringList({c.shown}));
        EXPECT_EQ(stampRuns(), c.stampRuns);
        EXPECT_FALSE(printingNow());
        EXPECT_EQ(progressNow(), std::nullopt);
    }
}

// Checks how a stopped run is cut down to what came out of the printer, by walking the planned
// labels in list order until the printed count is used up.
TEST(NiimbotPrintedPartTest, CountsTheCopiesThatPrintedPerListedItem)
{
    // i1 × 3, i2 without an entry (once), i3 × 2.
    const PrintingFormatState state =
        labelsState(LabelSize::small, 24, {{.count = 3, .dbItemId = "i1"}, {.count = 2, .dbItemId = "i3"}});
    const QList<ItemWithLabels> items = numberedItems(3);
    struct Case {
        int printed;
        QList<PrintingItemState> entries;
        QStringList items;
    };
    // The plan is i1, i1, i1, i2, i3, i3. Two printed labels are both i1's. The fourth is i2's: it
    // uses up one of the count, but i2 has no entry and so is in neither expected list. The fifth
    // is the first of i3's two copies, hence a count of 1.
    const QList<Case> cases{
        {0, {}, {}},
        {2, {{.count = 2, .dbItemId = "i1"}}, {"i1"}},
        {4, {{.count = 3, .dbItemId = "i1"}}, {"i1"}},
        {5, {{.count = 3, .dbItemId = "i1"}, {.count = 1, .dbItemId = "i3"}}, {"i1", "i3"}},
    };
    for (const Case &c : cases) {
        const NiimbotPrintedPart part = niimbotPrintedPart(state, items, c.printed);
        EXPECT_EQ(part.state.itemsToPrintWithCount, c.entries) << c.printed;
        QStringList ids;
        for (const ItemWithLabels &item : part.items)
            ids << item.item.id;
        EXPECT_EQ(ids, c.items) << c.printed;
        // The cut changes the entries but must carry the label size of the original settings
        // along.
        EXPECT_EQ(part.state.labelSize, state.labelSize);
    }
}

// Two items are still listed here. In a filled print list an item without an entry prints once,
// but with no entries at all nothing prints, and the user gets an error in place of a success
// message.
TEST_F(PrintToNiimbotTest, AnEmptyPrintListPrintsNothing)
{
    start(labelsState(LabelSize::small, 24, {}));
    print();
    EXPECT_TRUE(repository->printed.isEmpty());
    EXPECT_EQ(sheet->flashes, QStringList({"error: No items to preview"}));
    EXPECT_EQ(stampRuns(), 0);
    EXPECT_FALSE(printingNow());
}

TEST_F(PrintToNiimbotTest, ASheetClosedMeanwhileShowsNothingButTheRunStillEnds)
{
    start(labelsState(LabelSize::small, 24, {{.count = 1, .dbItemId = "i1"}}));
    // Set before the run begins, so the loop finds the sheet closed whenever it asks.
    sheet->mounted = false;
    print();
    // One copy of i1 by its entry, and one of i2 because it has none.
    EXPECT_EQ(repository->printed.size(), 2);
    EXPECT_TRUE(sheet->flashes.isEmpty());
    EXPECT_EQ(stampRuns(), 1);
    EXPECT_FALSE(printingNow());
}

std::string readQrCode(const QImage &picture)
{
    // ZXing's Lum format expects one brightness byte per pixel. The view below only points into
    // this image, so it has to stay alive until the code is read.
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    // The row length in bytes is passed because QImage pads each row to a multiple of four: 50
    // grey pixels take 52 bytes.
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum, int(grey.bytesPerLine()));
    return ZXing::ReadBarcode(view, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode).setTryHarder(true)).text();
}

// The rows the printer receives, back as a picture (black dots on white).
QImage printedPicture(const prentor::EncodedImage &encoded)
{
    QImage picture(encoded.cols, encoded.rows, QImage::Format_Grayscale8);
    for (int y = 0; y < encoded.rows; ++y) {
        for (int x = 0; x < encoded.cols; ++x)
            picture.setPixel(x, y, encoded.isBlack(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
    return picture;
}

// Builds the head from a row of the model table. A model that prints to the left takes its labels
// sideways, so the label's height and not its width lies across the head.
NiimbotPrintHead headOf(const prentor::PrinterModelMeta &meta)
{
    return {.dots = meta.printheadPixels, .dotsPerInch = meta.dpi, .sideways = meta.printDirection == prentor::PrintDirection::left};
}

const ItemLabelContent kCzechLabel{.itemCode = "KOD-00001", .name = QStringLiteral("Křehké nářadí"), .description = QStringLiteral("Sklad Č. 1"),
                                   .expiration = QStringLiteral("14. 7. 2026"), .showCode = true};

// Follows a label through the whole path for each model and each of three sizes: it is drawn,
// encoded to printer rows, turned back into a picture and compared dot by dot with the drawing.
TEST(NiimbotLabelImageTest, EveryDotOfTheLabelSurvivesEncodingForEveryHeadOfTheModelTable)
{
    for (const prentor::PrinterModelMeta &meta : prentor::printerModels()) {
        const NiimbotPrintHead head = headOf(meta);
        for (const LabelSize size : {LabelSize::small, LabelSize::medium, LabelSize::square}) {
            const QString name = prentor::modelValueName(meta.model) + u' ' + labelSizeDisplayName(size);
            const QImage label = renderNiimbotLabel(kCzechLabel, size, head);
            ASSERT_EQ(label.size(), niimbotLabelDots(size, head)) << name.toStdString();
            // The side that lies across the head may not have more dots than the head: the height
            // when the label goes in sideways, otherwise the width.
            EXPECT_LE(head.sideways ? label.height() : label.width(), head.dots) << name.toStdString();

            // Only pure black and white, and the text column right of the QR code carries ink.
            const QRect qr(0, 0, label.height() / 2 + label.height() / 8, label.height());
            int textDots = 0;
            bool pure = true;
            for (int y = 0; y < label.height(); ++y) {
                for (int x = 0; x < label.width(); ++x) {
                    const int grey = qGray(label.pixel(x, y));
                    pure = pure && (grey == 0 || grey == 255);
                    textDots += grey == 0 && !qr.contains(x, y);
                }
            }
            EXPECT_TRUE(pure) << name.toStdString();
            EXPECT_GT(textDots, 100) << name.toStdString();

            // The printer's rows are exactly the label, turned for a sideways head.
            const QImage printed = printedPicture(prentor::ImageEncoder::encode(label, meta));
            const QImage expected =
                (head.sideways ? label.transformed(QTransform().rotate(90)) : label).convertToFormat(QImage::Format_Grayscale8);
            ASSERT_EQ(printed.size(), expected.size()) << name.toStdString();
            // Counts differences both ways, a black dot that vanished as well as one that
            // appeared.
            int lost = 0;
            for (int y = 0; y < expected.height(); ++y) {
                for (int x = 0; x < expected.width(); ++x)
                    lost += (qGray(expected.pixel(x, y)) == 0) != (qGray(printed.pixel(x, y)) == 0);
            }
            EXPECT_EQ(lost, 0) << name.toStdString();
            // A QR code reads at any right-angle turn, so the rows of a sideways head needn't be
            // turned back first.
            EXPECT_EQ(readQrCode(printed), "KOD-00001") << name.toStdString();
        }
    }
}

// The small label is 320 × 240 dots where the head has room. A 240-dot head cuts its width to 240,
// and the sideways 96-dot head cuts its height to 96 and leaves the width alone.
TEST(NiimbotLabelImageTest, PrinterLabelsOfThe384And240And96DotHeads)
{
    struct Shot {
        QString name;
        NiimbotPrintHead head;
        QSize dots;
    };
    const QList<Shot> shots{
        {"b1", headOf(prentor::modelMeta(prentor::PrinterModel::b1)), QSize(320, 240)},
        {"head240", {.dots = 240, .dotsPerInch = 203, .sideways = false}, QSize(240, 240)},
        {"d110", headOf(prentor::modelMeta(prentor::PrinterModel::d110)), QSize(320, 96)},
    };
    const QString dir = qEnvironmentVariable("ORDOVA_SCREENSHOT_DIR");
    for (const Shot &shot : shots) {
        const QImage label = renderNiimbotLabel(kCzechLabel, LabelSize::small, shot.head);
        EXPECT_EQ(label.size(), shot.dots) << shot.name.toStdString();
        // The size checks run in any case; pictures are written only when the variable names a
        // folder. Fast scaling repeats dots without blending them, so the enlarged picture stays
        // pure black and white.
        if (!dir.isEmpty()) {
            // As the head prints it, each dot shown as 3 × 3 pixels.
            const QImage big = label.scaled(label.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            big.save(dir + "/printer-label-" + shot.name + ".png");
        }
    }
}

} // namespace
