// The "Connect Printer" page and the print sheet's printer section over a fake repository, inside
// a sheet as the print sheet opens them.
#include "tovrik/application/services/niimbot/connected_niimbot_device.h"
#include "tovrik/application/services/niimbot/device_discovery_orchestrator.h"
#include "tovrik/application/services/niimbot/niimbot_printing_states.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/infrastructure/niimbot/niimbot_repository_provider.h"
#include "tovrik/presentation/printing/niimbot/device_discovery_content.h"
#include "tovrik/presentation/printing/niimbot/device_discovery_sheet_page.h"
#include "tovrik/presentation/printing/niimbot/device_discovery_states.h"
#include "tovrik/presentation/printing/niimbot/niimbot_device_tile.h"
#include "tovrik/presentation/printing/niimbot/printing_niimbot_connection_section.h"
#include "tovrik_ui/components/buttons/c_small_outlined_button.h"
#include "tovrik_ui/components/data/c_progress_bar.h"
#include "tovrik_ui/components/text/c_section_title.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"
#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/utils/text_span_view.h"

#include "support/event_loop.h"
#include "support/screen/screen_test.h"
#include "tovrik/application/niimbot/fake_niimbot_repository.h"
#include "tovrik/presentation/app_texts.h"
#include "tovrik/presentation/stored_settings.h"

#include <QPointer>
#include <QTest>

using namespace testsupport;
using namespace tovrik;
using namespace tovrik_ui;

namespace {

// Drives the real widgets through a fake repository: a test feeds its streams, advances time, and
// then looks at what is visible. Call open() first, as it fills the sheet and section pointers
// that the helpers use.
class NiimbotScreensTest : public ScreenTest {
protected:
    // The print sheet's first page holding the printer section, over a plain screen.
    void open()
    {
        auto overrides = settings.overrides();
        // The fake repository must be in the overrides before anything is mounted, or the widgets
        // could read the real one.
        overrides.push_back(niimbotRepositoryProvider.overrideWithValue(std::static_pointer_cast<NiimbotRepository>(repository)));
        overrideProviders(overrides);
        host().setMargins(0);
        screen = mount(new QWidget, 420, 820);
        setTexts(appTexts(AppLocale::en));
        sheet = PagedModalSheet::show(screen, [this](QWidget *) {
            EasySliverSheetPage::Options options;
            options.id = QStringLiteral("print");
            return QList<PagedSheetPage>{EasySliverSheetPage(
                [this](ViewRef &) {
                    // The section is created by the page builder, so the pointer stays null until
                    // the sheet has built its page.
                    section = new PrintingNiimbotConnectionSection([this] { ++closes; }, AppTheme::of(screen));
                    return QList<QWidget *>{section.data()};
                },
                [](ViewRef &) { return TextSpanView::plain(QStringLiteral("Print labels"), [](const CustomColorScheme &s) { return s.textStyles.bold20Primary(); }); },
                options)};
        });
        advance(800);
    }
    // Taps "Connect" in the section: the discovery page slides in and starts scanning.
    void openDiscovery()
    {
        // Works only while the section offers its connect button, so not with a printer already
        // connected. A failed assertion here leaves this helper, not the calling test.
        auto *connect = section->findChild<CSmallOutlinedButton *>("connectPrinter");
        ASSERT_TRUE(connect);
        QTest::mouseClick(connect, Qt::LeftButton);
        // The extra 200 ms lets the slide finish before the page is inspected.
        advance(PagedModalSheet::pageTransitionMs + 200);
        ASSERT_EQ(sheet->pageIds().size(), 2);
        EXPECT_EQ(sheet->pageIds().last(), QString(DeviceDiscoverySheetPage::pageId));
    }
    QList<NiimbotDeviceTile *> tiles() const { return sheet->findChildren<NiimbotDeviceTile *>(); }
    // Finds the tile a user could tap, or null when there is none. Hidden tiles are skipped
    // because the section and the discovery page can each hold one for the same device.
    NiimbotDeviceTile *tile(const QString &id) const
    {
        for (NiimbotDeviceTile *t : tiles()) {
            if (t->deviceId() == id && t->isVisible())
                return t;
        }
        return nullptr;
    }
    QStringList sectionTitles(QWidget *within) const
    {
        QStringList titles;
        for (CSectionTitle *title : within->findChildren<CSectionTitle *>()) {
            if (title->isVisible())
                titles << title->shownText();
        }
        return titles;
    }
    // With the default null name, any object name matches. The search goes through all descendants
    // and returns the first one shown, or null, so check the result before using it.
    template <typename W>
    W *visible(QWidget *within, const QString &name = {}) const
    {
        for (W *w : within->findChildren<W *>(name)) {
            if (w->isVisible())
                return w;
        }
        return nullptr;
    }
    // Sends the same list on both device streams, then gives the page time to show it. The list
    // goes out as given, so a second call should name every device that is still to be found.
    void found(const QList<NiimbotDevice> &devices)
    {
        repository->nearby.add(devices);
        repository->all.add(devices);
        advance(700);
    }

    StoredSettings settings;
    std::shared_ptr<FakeNiimbotRepository> repository = std::make_shared<FakeNiimbotRepository>();
    QWidget *screen = nullptr;
    // Guarded pointers, because Qt may delete these widgets during a test; they then turn null
    // instead of dangling.
    QPointer<PagedModalSheet> sheet;
    QPointer<PrintingNiimbotConnectionSection> section;
    int closes = 0;
    const NiimbotDevice b1 = printer("3C:71:BF:01:22:9A", "B1-H120912345");
    const NiimbotDevice d110 = printer("3C:71:BF:07:10:AB", "D110_M-H7711");
    // A device whose name does not look like a printer's. The first test expects a tile for it as
    // well, three in all.
    const NiimbotDevice headphones = printer("F4:12:FA:00:00:01", "Sluchátka Pavla");
};

TEST_F(NiimbotScreensTest, FoundDevicesConnectAndThePageReturnsToTheSheet)
{
    open();
    EXPECT_EQ(sectionTitles(section), QStringList({"CONNECTION"}));
    shoot("print-sheet-niimbot-no-device");
    openDiscovery();
    EXPECT_EQ(repository->permissionRequests, 1);
    // A listener on the stream is how these tests tell that a scan is running.
    EXPECT_TRUE(repository->nearby.hasListeners());
    EXPECT_TRUE(visible<QWidget>(sheet, "searchingDevices"));
    found({b1, d110, headphones});
    ASSERT_EQ(tiles().size(), 3);
    EXPECT_EQ(tile(b1.id)->actionButton()->labelText(), "Connect");
    shoot("device-discovery-found");

    // While one printer connects, the others cannot be tapped.
    repository->holdConnect = true;
    // The held connection stays pending until settleConnect(), which leaves time to check the
    // state in between.
    QTest::mouseClick(tile(b1.id)->actionButton(), Qt::LeftButton);
    advance(100);
    EXPECT_EQ(tile(b1.id)->actionButton()->labelText(), "Connecting...");
    EXPECT_FALSE(tile(d110.id)->actionButton()->hasTap());
    // The tap ends the scan before the connection is settled.
    EXPECT_FALSE(repository->nearby.hasListeners());
    repository->settleConnect();
    advance(300);
    // Still there 300 ms after connecting; gone 600 ms after.
    EXPECT_EQ(sheet->pageIds().size(), 2);
    // 300 ms have already passed, so another 300 reaches the 600 ms at which the page leaves; the
    // rest covers its transition and a small margin.
    advance(300 + PagedModalSheet::pageTransitionMs + 200);
    ASSERT_EQ(sheet->pageIds().size(), 1);
    // The section shows the connected printer; its button disconnects and forgets it.
    NiimbotDeviceTile *connected = visible<NiimbotDeviceTile>(section);
    ASSERT_TRUE(connected);
    EXPECT_EQ(connected->deviceId(), b1.id);
    EXPECT_EQ(connected->actionButton()->labelText(), "Disconnect");
    EXPECT_EQ(connected->accentColor(), connected->scheme().green);
    // The stored value is polled while events run, as it need not be written by the time the tile
    // appears.
    ASSERT_TRUE(processEventsUntil([&] { return settings.current().lastConnectedNiimbotDevice == b1; }));
    shoot("print-sheet-niimbot-connected");
    QTest::mouseClick(connected->actionButton(), Qt::LeftButton);
    advance(300);
    EXPECT_TRUE(visible<CSmallOutlinedButton>(section, "connectPrinter"));
    // Disconnecting must also clear the stored printer, not just the one shown.
    ASSERT_TRUE(processEventsUntil([&] { return !settings.current().lastConnectedNiimbotDevice; }));
}

TEST_F(NiimbotScreensTest, BluetoothOffShowsHowToEnableItAndStillScans)
{
    // Reported before the discovery page exists, so the page has to pick up a state that was set
    // earlier.
    repository->adapterOn.add(false);
    open();
    openDiscovery();
    auto *disabled = visible<BluetoothDisabledState>(sheet);
    ASSERT_TRUE(disabled);
    EXPECT_EQ(repository->permissionRequests, 1);
    EXPECT_TRUE(repository->nearby.hasListeners());
    shoot("device-discovery-bluetooth-off");
    QTest::mouseClick(disabled->findChild<CButton *>("enableBluetooth"), Qt::LeftButton);
    advance(100);
    EXPECT_EQ(repository->settingsOpened, 1);
    // The Czech texts are built before the switch. The check below then uses the same widget
    // pointer, so the open page has to relabel itself in place.
    await(AppLocale(AppLocale::cs).build());
    setTexts(appTexts(AppLocale::cs));
    EXPECT_EQ(disabled->findChild<CButton *>("enableBluetooth")->labelText(), "Zapnout Bluetooth");
    shoot("device-discovery-bluetooth-off-czech");
}

TEST_F(NiimbotScreensTest, AFailedConnectionKeepsThePageWithItsErrorAndTheConnectedPrinterIsListedOnce)
{
    open();
    // A printer connected earlier, found again by the scan.
    ScreenTest::container().notifier(connectedNiimbotDeviceProvider).setDevice(d110);
    // The device holder and the connection flag are both set by hand, since no connection is made
    // through the repository here.
    repository->connectionFlag.add(true);
    advance(100);
    ASSERT_TRUE(visible<NiimbotDeviceTile>(section));
    // Only the connected printer's own tile in the section opens no discovery; open it directly.
    sheet->pushPage(DeviceDiscoverySheetPage(AppTheme::of(screen), true, [] {}).build(ScreenTest::container()));
    advance(PagedModalSheet::pageTransitionMs + 200);
    found({b1, d110});
    // The search is narrowed to the discovery page because the section underneath has its own tile
    // for the connected printer, which would spoil the count.
    auto *page = sheet->findChild<DeviceDiscoveryContent *>();
    ASSERT_TRUE(page);
    EXPECT_EQ(sectionTitles(page), QStringList({"CONNECTED DEVICE", "FOUND DEVICES"}));
    int d110Tiles = 0;
    // Hidden tiles are counted too, so a duplicate that is merely not shown would also fail.
    for (NiimbotDeviceTile *t : page->findChildren<NiimbotDeviceTile *>())
        d110Tiles += t->deviceId() == d110.id;
    EXPECT_EQ(d110Tiles, 1);

    // Set before the tap so that the attempt fails with this error.
    repository->connectFailure = std::make_exception_ptr(BleConnectionFailedError());
    QTest::mouseClick(tile(b1.id)->actionButton(), Qt::LeftButton);
    // A successful connection would have removed the page after 600 ms plus the transition.
    // Waiting 100 ms longer than that shows that the page really stays.
    advance(700 + PagedModalSheet::pageTransitionMs);
    EXPECT_EQ(sheet->pageIds().size(), 2);
    auto *banner = visible<DeviceDiscoveryErrorBanner>(sheet);
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->text(), "Connection Failed");
    // After a failure the tile can be tapped again for another try.
    EXPECT_TRUE(tile(b1.id)->actionButton()->hasTap());
    shoot("device-discovery-error");
}

TEST_F(NiimbotScreensTest, NothingFoundAndNoScanShowsOnlyTheNoticeAndScanAgain)
{
    open();
    openDiscovery();
    // Closing the stream ends the scan without a single device.
    repository->nearby.close();
    advance(300);
    EXPECT_TRUE(visible<NoDevicesFoundState>(sheet));
    EXPECT_FALSE(visible<QWidget>(sheet, "searchingDevices"));
    // The filter matches part of a title, so it covers both the connected and the found heading.
    // The section's own "CONNECTION" title does not contain the word and may stay.
    EXPECT_TRUE(sectionTitles(sheet).filter("DEVICE").isEmpty());
    auto *scanAgain = visible<CButton>(sheet, "scanAgain");
    ASSERT_TRUE(scanAgain);
    EXPECT_TRUE(scanAgain->hasTap());
    shoot("device-discovery-nothing-found");
    // The next scan runs until the page goes.
    repository->nearby = foundation::StreamController<QList<NiimbotDevice>>();
    // The new controller has to be in place before this tap, since a closed stream cannot keep a
    // scan running.
    QTest::mouseClick(scanAgain, Qt::LeftButton);
    advance(300);
    // One request came from opening the page and one from scanning again.
    EXPECT_EQ(repository->permissionRequests, 2);
    // The button stays visible during a scan but takes no taps.
    EXPECT_FALSE(visible<CButton>(sheet, "scanAgain")->hasTap());
}

TEST_F(NiimbotScreensTest, APrintRunShowsTheItemAndItsShareInPlaceOfTheConnection)
{
    open();
    auto &container = ScreenTest::container();
    // The print states are set directly, so the section is tested without a real run.
    container.notifier(niimbotPrintingStateProvider).setPrinting(true);
    container.notifier(niimbotPrintingProgressStateProvider).set(NiimbotPrintingProgress{.index = 2, .total = 5, .itemName = "Akuvrtačka Makita"});
    advance(800);
    EXPECT_EQ(sectionTitles(section), QStringList({"PRINTING"}));
    auto *bar = visible<CProgressBar>(section, "printingProgress");
    ASSERT_TRUE(bar);
    // The index counts from zero: index 2 of 5 is the third item, so the share is 3 / 5 = 0.6. The
    // expected value goes through the bar's own mapping, because the drawn fill need not equal the
    // plain share.
    EXPECT_DOUBLE_EQ(CProgressBar::fillFraction(0.6), bar->shownFraction());
    shoot("print-sheet-niimbot-printing");
    // Only the flag is reset and the progress is left as it was, so the flag alone must bring the
    // connection back.
    container.notifier(niimbotPrintingStateProvider).setPrinting(false);
    advance(100);
    EXPECT_EQ(sectionTitles(section), QStringList({"CONNECTION"}));
}

} // namespace
