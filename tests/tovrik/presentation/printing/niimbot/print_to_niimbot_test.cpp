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

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

using namespace testsupport;
using namespace tovrik;

namespace {

// The print sheet as the loop sees it: it records the flash bars.
class RecordingSheet final : public NiimbotPrintHost {
public:
    bool isMounted() const override { return mounted; }
    TranslationsPtr translations() const override { return AppLocale(AppLocale::en).buildSync(); }
    void showErrorFlashBar(const QString &message) override { flashes << "error: " + message; }
    void showSuccessFlashBar(const QString &message) override { flashes << "success: " + message; }

    bool mounted = true;
    QStringList flashes;
};

class PrintToNiimbotTest : public ::testing::Test {
protected:
    void start(const PrintingFormatState &state, QList<ItemWithLabels> items = numberedItems(2))
    {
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
        repository->onLabel = [this] {
            const auto p = progressNow();
            progress << (p ? QStringLiteral("%1 / %2 %3% %4").arg(p->index + 1).arg(p->total).arg(p->percent()).arg(p->itemName) : "none");
            EXPECT_TRUE(printingNow());
        };
    }
    void print() { await(printToNiimbot(*container, sheet)); }
    int stampRuns() const
    {
        int runs = 0;
        for (const auto &record : logger->history())
            runs += record.message == "Failed to track printing";
        return runs;
    }
    bool printingNow() { return container->read(niimbotPrintingStateProvider); }
    std::optional<NiimbotPrintingProgress> progressNow() { return container->read(niimbotPrintingProgressStateProvider); }

    std::shared_ptr<FakeNiimbotRepository> repository = std::make_shared<FakeNiimbotRepository>();
    std::shared_ptr<RecordingSheet> sheet = std::make_shared<RecordingSheet>();
    foundation::LoggerPtr logger;
    std::unique_ptr<foundation::ProviderContainer> container;
    std::vector<foundation::ProviderSubscription> watches;
    QStringList progress;
};

TEST_F(PrintToNiimbotTest, CopiesGiveOneLabelEachWithTheProgressBeforeEachAndOneStampingRun)
{
    start(labelsState(LabelSize::medium, 24, {{.count = 3, .dbItemId = "i1"}, {.count = 2, .dbItemId = "i2"}}));
    print();
    EXPECT_EQ(repository->printed, QStringList({"TOV-0001", "TOV-0001", "TOV-0001", "TOV-0002", "TOV-0002"}));
    EXPECT_EQ(progress, QStringList({"1 / 5 20% Item 1", "2 / 5 40% Item 1", "3 / 5 60% Item 1", "4 / 5 80% Item 2", "5 / 5 100% Item 2"}));
    // 50 × 30 mm at 8 dots per millimetre.
    EXPECT_EQ(repository->labelSizes.value(0), QSize(400, 240));
    EXPECT_EQ(stampRuns(), 1);
    EXPECT_EQ(sheet->flashes, QStringList({"success: Print complete"}));
    EXPECT_FALSE(printingNow());
    EXPECT_EQ(progressNow(), std::nullopt);
}

TEST_F(PrintToNiimbotTest, AnItemWithoutAnEntryPrintsOnceAndASingleLabelReadsOneOfOne)
{
    // i2 has no entry of its own; i1's entry asks for no copy.
    start(labelsState(LabelSize::small, 24, {{.count = 0, .dbItemId = "i1"}, {.count = 1, .dbItemId = "i3"}}), numberedItems(2));
    print();
    EXPECT_EQ(repository->printed, QStringList({"TOV-0002"}));
    EXPECT_EQ(progress, QStringList({"1 / 1 100% Item 2"}));
}

TEST_F(PrintToNiimbotTest, AFailingLabelStopsTheRunShowsItsTitleAndStampsOnlyWhatPrinted)
{
    struct Case {
        int failAt;
        std::exception_ptr failure;
        QString shown;
        int stampRuns;
    };
    const QList<Case> cases{{3, std::make_exception_ptr(BlePrinterNotConnectedError()), "error: Printer Not Connected", 1},
                            {1, std::make_exception_ptr(std::runtime_error("The printer did not answer (PageEnd)")),
                             "error: The printer did not answer (PageEnd)", 0}};
    for (const Case &c : cases) {
        repository = std::make_shared<FakeNiimbotRepository>();
        repository->failAtLabel = c.failAt;
        repository->labelFailure = c.failure;
        sheet = std::make_shared<RecordingSheet>();
        start(labelsState(LabelSize::small, 24, {{.count = 3, .dbItemId = "i1"}, {.count = 2, .dbItemId = "i2"}}));
        print();
        EXPECT_EQ(repository->printed.size(), c.failAt);
        EXPECT_EQ(sheet->flashes, QStringList({c.shown}));
        EXPECT_EQ(stampRuns(), c.stampRuns);
        EXPECT_FALSE(printingNow());
        EXPECT_EQ(progressNow(), std::nullopt);
    }
}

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
        EXPECT_EQ(part.state.labelSize, state.labelSize);
    }
}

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
    sheet->mounted = false;
    print();
    EXPECT_EQ(repository->printed.size(), 2);
    EXPECT_TRUE(sheet->flashes.isEmpty());
    EXPECT_EQ(stampRuns(), 1);
    EXPECT_FALSE(printingNow());
}

TEST(NiimbotLabelImageTest, TheLabelIsDrawnAtEightDotsPerMillimetreAndItsCodeReadsBack)
{
    const QImage label = renderNiimbotLabel(ItemLabelContent{.itemCode = "TOV-0042", .name = QStringLiteral("Stůl"), .description = {},
                                                             .expiration = {}, .showCode = true},
                                            LabelSize::square);
    ASSERT_EQ(label.size(), QSize(400, 400));
    const QImage grey = label.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum, int(grey.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode));
    ASSERT_TRUE(result.isValid());
    EXPECT_EQ(result.text(), "TOV-0042");
}

} // namespace
