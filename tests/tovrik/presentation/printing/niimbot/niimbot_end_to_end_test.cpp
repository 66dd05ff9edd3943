// The label printer from the holders down to the fake printer: the container's own repository
// over the fake central, on fake timers.
#include "tovrik/application/services/niimbot/connected_niimbot_device.h"
#include "tovrik/application/services/niimbot/niimbot_connection_state.h"
#include "tovrik/application/services/niimbot/niimbot_printing_states.h"
#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/application/use_cases/printing/printing_use_case_providers.h"
#include "tovrik/application/use_cases/printing/track_printing.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/infrastructure/niimbot/niimbot_repository_provider.h"
#include "tovrik/infrastructure/platform/platform_providers.h"
#include "tovrik/presentation/printing/niimbot/print_to_niimbot.h"

#include "support/fake_timer_steps.h"
#include "support/platform/fake_platform_services.h"
#include "support/prentor/fake_ble_central.h"
#include "support/prentor/fake_niimbot_printer.h"
#include "tovrik/presentation/stored_settings.h"

#include "printing_samples.h"

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

using namespace testsupport;
using namespace tovrik;
using namespace std::chrono_literals;

namespace {

// Stands in for the sheet that starts a print. It reports itself mounted for the whole run and
// keeps errors and successes in one list, so comparing that list also shows that no error was
// flashed.
class SilentSheet final : public NiimbotPrintHost {
public:
    bool isMounted() const override { return true; }
    TranslationsPtr translations() const override { return AppLocale(AppLocale::en).buildSync(); }
    void showErrorFlashBar(const QString &message) override { flashes << message; }
    void showSuccessFlashBar(const QString &message) override { flashes << message; }
    QStringList flashes;
};

class NiimbotEndToEndTest : public ::testing::Test {
protected:
    // The stored settings and fakes are ready before this body runs, because they are members with
    // their own initialisers. The container is built last, so nothing can read a provider before
    // its override is in place.
    explicit NiimbotEndToEndTest(const LocalSettings &stored = {}) : settings(stored)
    {
        central->addPrinter(b1);
        auto overrides = settings.overrides();
        const QList<ItemWithLabels> items = numberedItems(2);
        // Both item ids appear with a count of 1, so a full run gives two labels. The items lambda
        // captures its list by copy because it outlives this constructor. The tracking provider
        // throws when built, and the test still expects the run to end with its success message.
        overrides.insert(overrides.end(),
                         {bleCentralProvider.overrideWithValue(std::static_pointer_cast<prentor::BleCentral>(central)),
                          timersProvider.overrideWithValue(std::static_pointer_cast<foundation::Timers>(timers)),
                          permissionsProvider.overrideWithValue(std::static_pointer_cast<Permissions>(permissions)),
                          watchItemsWithLabelsCallProvider.overrideWith([items](foundation::Ref &, const std::optional<ItemsFilter> &) {
                              return foundation::Stream<QList<ItemWithLabels>>::value(items);
                          }),
                          printingFormatStateProvider.overrideWith([] {
                              return std::make_unique<FixedPrintSettings>(
                                  labelsState(LabelSize::small, 24, {{.count = 1, .dbItemId = "i1"}, {.count = 1, .dbItemId = "i2"}}));
                          }),
                          trackPrintingProvider.overrideWith([](foundation::Ref &) -> TrackPrintingPtr { throw std::runtime_error("no register here"); })});
        container = std::make_unique<foundation::ProviderContainer>(overrides);
    }
    // Drops the container while the fakes it was given are still members of a live object,
    // whatever order the fields are declared in.
    ~NiimbotEndToEndTest() override { container.reset(); }

    void advance(std::chrono::milliseconds duration) { advanceInSteps(*timers, duration); }
    std::optional<NiimbotDevice> connected() { return container->read(connectedNiimbotDeviceProvider); }

    StoredSettings settings;
    // The declaration order matters from here on: the timers take the clock and the central takes
    // the timers. The container gets the same timers, so advancing them moves the app and the fake
    // radio together.
    std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>(foundation::DateTime::fromLocalParts(2026, 3, 1, 9));
    std::shared_ptr<foundation::FakeTimers> timers = std::make_shared<foundation::FakeTimers>(clock);
    std::shared_ptr<FakeBleCentral> central = std::make_shared<FakeBleCentral>(timers);
    std::shared_ptr<platformfakes::FakePermissions> permissions = std::make_shared<platformfakes::FakePermissions>();
    std::shared_ptr<FakeNiimbotPrinter> b1 = std::make_shared<FakeNiimbotPrinter>("AA:00:01", "B1-G419", 4096);
    std::unique_ptr<foundation::ProviderContainer> container;
};

class StoredPrinterEndToEndTest : public NiimbotEndToEndTest {
protected:
    // The id and name match those of the fake printer, so the reconnection has a device it can
    // really find.
    StoredPrinterEndToEndTest() : NiimbotEndToEndTest(LocalSettings{}.copyWith({.lastConnectedNiimbotDevice = NiimbotDevice{"AA:00:01", "B1-G419", -50, false}})) {}
};

TEST_F(StoredPrinterEndToEndTest, TheStoredPrinterIsReconnectedAtStartAndPrintsLabelsThatReadBack)
{
    // Read before any fake time has passed: a stored printer alone does not count as connected.
    EXPECT_EQ(connected(), std::nullopt);
    advance(30s);
    // Must stop the test on failure, since the next line dereferences the optional.
    ASSERT_TRUE(connected());
    EXPECT_EQ(connected()->id, "AA:00:01");
    // Made only now, the status still starts from the reconnection's latest report.
    EXPECT_TRUE(processEventsUntil([&] { return container->read(niimbotConnectionStateProvider) == NiimbotConnectionStatus::connected; }));

    auto sheet = std::make_shared<SilentSheet>();
    QFuture<void> printing = printToNiimbot(*container, sheet);
    // Gives the run at most 200 steps of 250 ms, 50 seconds of fake time, and stops early once it
    // finishes. A run that hangs therefore fails the assertion below instead of looping forever.
    for (int i = 0; i < 200 && !printing.isFinished(); ++i)
        advance(250ms);
    ASSERT_TRUE(printing.isFinished());
    EXPECT_EQ(sheet->flashes, QStringList({"Print complete"}));
    ASSERT_EQ(b1->printedLabels().size(), 2);
    // Index 1 is the label of the second item. One byte per pixel is what the Lum format below
    // expects, and the image needs a name because the view only points into its pixels.
    const QImage grey = b1->printedLabels().value(1).convertToFormat(QImage::Format_Grayscale8);
    // The row length is passed separately because QImage pads rows to four bytes: a row 50 pixels
    // wide takes 52.
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum, int(grey.bytesPerLine()));
    EXPECT_EQ(ZXing::ReadBarcode(view, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode).setTryHarder(true)).text(), "TOV-0002");

    // Switched off: the holder lets go at once, and the reconnection brings it back.
    b1->dropLink();
    advance(500ms);
    // Half a second is enough to notice the lost link but too short for the reconnection, so the
    // empty state can be seen.
    EXPECT_EQ(connected(), std::nullopt);
    advance(30s);
    EXPECT_TRUE(connected());
}

} // namespace
