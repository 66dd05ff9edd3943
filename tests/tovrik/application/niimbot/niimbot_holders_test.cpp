// The connection and discovery holders and the discovery orchestrator over a fake repository and
// real settings.
#include "tovrik/application/services/niimbot/connected_niimbot_device.h"
#include "tovrik/application/services/niimbot/device_discovery_orchestrator.h"
#include "tovrik/application/services/niimbot/niimbot_connection_state.h"
#include "tovrik/application/services/niimbot/niimbot_discovery_states.h"
#include "tovrik/application/use_cases/niimbot/niimbot_use_case_providers.h"
#include "tovrik/application/use_cases/niimbot/save_last_connected_device.h"
#include "tovrik/i18n/app_locale.h"
#include "tovrik/i18n/translations.h"

#include "support/event_loop.h"
#include "tovrik/infrastructure/local_storage/local_settings_service.h"
#include "tovrik/infrastructure/niimbot/niimbot_repository_provider.h"
#include "tovrik/presentation/stored_settings.h"

#include "fake_niimbot_repository.h"

using namespace testsupport;
using namespace tovrik;

namespace {

// Builds the container on first use, so a test can prepare the repository before any holder
// exists. Connected and stored printer are looked at separately: connected() asks the holder,
// stored() asks the settings.
class NiimbotHoldersTest : public ::testing::Test {
protected:
    explicit NiimbotHoldersTest(const LocalSettings &stored = {}) : settings(stored) {}

    foundation::ProviderContainer &container()
    {
        if (!m_container) {
            auto overrides = settings.overrides();
            // Cast to the base pointer the provider deals in; the test keeps its own pointer to
            // the same fake and steers it from there.
            overrides.push_back(niimbotRepositoryProvider.overrideWithValue(std::static_pointer_cast<NiimbotRepository>(repository)));
            m_container = std::make_unique<foundation::ProviderContainer>(overrides);
        }
        return *m_container;
    }
    // Keeps a released holder alive, as a screen watching it would.
    template <typename P>
    void watch(const P &provider)
    {
        // The subscriptions are kept until the fixture is destroyed, and the callback is empty
        // because tests read the values directly.
        m_watches.push_back(container().listen(provider, [](const auto &) {}));
    }
    // Makes the two kept holders, which then hear the repository's latest values.
    void startHolders()
    {
        // Read for the side effect: a holder is made by its first read and follows the repository
        // only from then on. Draining the events delivers the streams' first values before the
        // test begins.
        status();
        connected();
        drainEvents();
    }
    NiimbotConnectionStatus status() { return container().read(niimbotConnectionStateProvider); }
    std::optional<NiimbotDevice> connected() { return container().read(connectedNiimbotDeviceProvider); }
    std::optional<NiimbotDevice> stored() { return settings.current().lastConnectedNiimbotDevice; }
    DeviceDiscoveryOrchestrator &orchestrator() { return container().notifier(deviceDiscoveryOrchestratorProvider); }
    QString shownError()
    {
        // No error becomes an empty string, and an error is turned into its English text, so tests
        // compare what a user would see.
        const auto error = container().read(deviceDiscoveryOrchestratorProvider);
        return error ? error->text(*AppLocale(AppLocale::en).buildSync()) : QString();
    }
    void watchDiscovery()
    {
        // Covers the orchestrator and the four values it is checked through. Unwatched, they could
        // be released between two reads and lose what a scan had put there.
        watch(deviceDiscoveryOrchestratorProvider);
        watch(niimbotScanningStateProvider);
        watch(discoveredNiimbotDevicesProvider);
        watch(allDiscoveredBleDevicesProvider);
        watch(connectingDeviceIdProvider);
    }

    StoredSettings settings;
    std::shared_ptr<FakeNiimbotRepository> repository = std::make_shared<FakeNiimbotRepository>();
    const NiimbotDevice b1 = printer("AA:01", "B1-H123");
    const NiimbotDevice d110 = printer("AA:02", "D110_M-77");

private:
    // Declared before the subscriptions so that it is destroyed after them, and after the settings
    // and the repository so that it goes before them.
    std::unique_ptr<foundation::ProviderContainer> m_container;
    std::vector<foundation::ProviderSubscription> m_watches;
};

TEST_F(NiimbotHoldersTest, TheConnectionStatusFollowsTheFlagOnlyFromTheMatchingStatus)
{
    startHolders();
    EXPECT_EQ(status(), NiimbotConnectionStatus::disconnected);
    // The flag turning true without a manual connection in progress changes nothing.
    repository->connectionFlag.add(true);
    drainEvents();
    EXPECT_EQ(status(), NiimbotConnectionStatus::disconnected);
    // Lowered first, so the later true is again a rise from false. This time the status is
    // connecting, the one from which a raised flag leads to connected.
    repository->connectionFlag.add(false);
    container().notifier(niimbotConnectionStateProvider).setConnecting();
    repository->connectionFlag.add(true);
    drainEvents();
    EXPECT_EQ(status(), NiimbotConnectionStatus::connected);
    repository->connectionFlag.add(false);
    drainEvents();
    EXPECT_EQ(status(), NiimbotConnectionStatus::disconnected);
    // The automatic reconnection connects from any status.
    repository->status.add(AutoReconnectStatus::connected);
    // The flag is down and the status disconnected at this point, so only the reconnection status
    // can bring about the change.
    drainEvents();
    EXPECT_EQ(status(), NiimbotConnectionStatus::connected);
}

TEST_F(NiimbotHoldersTest, ADroppedLinkEmptiesTheConnectedPrinterButKeepsItStored)
{
    startHolders();
    container().notifier(connectedNiimbotDeviceProvider).setDevice(b1);
    // setDevice also saves the printer, but the save completes later, so the test waits for it
    // before touching the link.
    ASSERT_TRUE(processEventsUntil([&] { return stored() == b1; }));
    repository->connectionFlag.add(true);
    drainEvents();
    EXPECT_EQ(connected(), b1);
    // Only the fall of the flag empties the holder; the rise before it left the printer in place.
    repository->connectionFlag.add(false);
    drainEvents();
    EXPECT_EQ(connected(), std::nullopt);
    // Still the reconnection's target.
    EXPECT_EQ(stored(), b1);
}

// A fixture of its own, because the stored printer has to be passed to the constructor and TEST_F
// constructs its fixture without arguments.
class StoredPrinterTest : public NiimbotHoldersTest {
protected:
    StoredPrinterTest() : NiimbotHoldersTest(LocalSettings{}.copyWith({.lastConnectedNiimbotDevice = printer("AA:09", "B21-C2B")})) {}
};

TEST_F(StoredPrinterTest, AnAutomaticReconnectionHoldsTheStoredPrinterSoPrintingIsPossible)
{
    startHolders();
    EXPECT_EQ(connected(), std::nullopt);
    // A raised flag and a running reconnection are not enough. The stored printer becomes the
    // connected one only when the reconnection reports connected.
    repository->connectionFlag.add(true);
    repository->status.add(AutoReconnectStatus::connecting);
    drainEvents();
    EXPECT_EQ(connected(), std::nullopt);
    repository->status.add(AutoReconnectStatus::connected);
    // Waits for the printer to appear, and stops the test if it does not, because the next line
    // dereferences it.
    ASSERT_TRUE(processEventsUntil([&] { return connected().has_value(); }));
    EXPECT_EQ(connected()->id, "AA:09");
    EXPECT_EQ(status(), NiimbotConnectionStatus::connected);
}

TEST_F(NiimbotHoldersTest, SavingTheLastPrinterKeepsEveryOtherSetting)
{
    // Changed away from its default first, so a save that wrote fresh settings instead of a
    // changed copy would be caught.
    await(settings.service->updateSettings(settings.current().copyWith({.hasSeenOnboarding = true})));
    await(container().read(saveLastConnectedDeviceProvider)->call(d110));
    EXPECT_EQ(stored(), d110);
    EXPECT_TRUE(settings.current().hasSeenOnboarding);
    // An explicit "none" must clear the printer, which is different from leaving the field out of
    // the copy.
    await(container().read(saveLastConnectedDeviceProvider)->call(std::nullopt));
    EXPECT_EQ(stored(), std::nullopt);
    EXPECT_TRUE(settings.current().hasSeenOnboarding);
}

TEST_F(NiimbotHoldersTest, RefusedPermissionsShowTheirErrorAndStartNoScan)
{
    watchDiscovery();
    repository->permissionsGranted = false;
    await(orchestrator().startScan());
    EXPECT_EQ(shownError(), "Bluetooth Permission Required");
    EXPECT_FALSE(container().read(niimbotScanningStateProvider));
    // Looks at the stream itself: the scan was never subscribed to, beyond the scanning state
    // being false.
    EXPECT_FALSE(repository->nearby.hasListeners());
}

TEST_F(NiimbotHoldersTest, AScanFillsBothListsUntilItEndsAndAnErrorShowsItsTitle)
{
    watchDiscovery();
    await(orchestrator().startScan());
    EXPECT_TRUE(container().read(niimbotScanningStateProvider));
    // The two streams fill separate lists, so the headphones appear among all devices but not
    // among the printers.
    repository->nearby.add({b1});
    repository->all.add({b1, printer("CC:01", "Headphones")});
    drainEvents();
    EXPECT_EQ(container().read(discoveredNiimbotDevicesProvider), QList<NiimbotDevice>({b1}));
    EXPECT_EQ(container().read(allDiscoveredBleDevicesProvider).size(), 2);

    // An error of the printers' scan is shown; one of the all-devices scan is not.
    repository->all.addError(std::make_exception_ptr(std::runtime_error("radio")));
    drainEvents();
    EXPECT_EQ(shownError(), QString());
    repository->nearby.addError(std::make_exception_ptr(BleScanFailedError()));
    drainEvents();
    EXPECT_EQ(shownError(), "Scan Failed");
    // Only the printers' stream is closed and the all-devices stream stays open, so the end of
    // scanning follows the printers' scan alone.
    repository->nearby.close();
    drainEvents();
    EXPECT_FALSE(container().read(niimbotScanningStateProvider));

    // Scanning again clears the error and the lists.
    await(orchestrator().startScan());
    EXPECT_EQ(shownError(), QString());
    EXPECT_TRUE(container().read(allDiscoveredBleDevicesProvider).isEmpty());
}

TEST_F(NiimbotHoldersTest, ReleasingTheDiscoveryStopsItsScans)
{
    {
        // A single subscription instead of watchDiscovery, so that closing it leaves the
        // orchestrator without a listener.
        auto watching = container().listen(deviceDiscoveryOrchestratorProvider, [](const auto &) {});
        await(orchestrator().startScan());
        EXPECT_TRUE(repository->nearby.hasListeners());
        EXPECT_TRUE(repository->all.hasListeners());
        watching.close();
    }
    // The release happens some time after the close, so events are pumped until the first scan has
    // no listener; by then the second must be stopped too.
    ASSERT_TRUE(processEventsUntil([&] { return !repository->nearby.hasListeners(); }));
    EXPECT_FALSE(repository->all.hasListeners());
}

TEST_F(NiimbotHoldersTest, AManualConnectionStopsTheScanHoldsAndStoresThePrinter)
{
    watchDiscovery();
    await(orchestrator().startScan());
    // Holding the connection makes the state in between visible: the scan is already stopped, the
    // device's id is shown and the status is connecting.
    repository->holdConnect = true;
    QFuture<bool> connecting = orchestrator().connectToDevice(b1);
    EXPECT_FALSE(repository->nearby.hasListeners());
    EXPECT_EQ(container().read(connectingDeviceIdProvider), b1.id);
    EXPECT_EQ(status(), NiimbotConnectionStatus::connecting);
    repository->settleConnect();
    EXPECT_TRUE(await(connecting));
    EXPECT_EQ(container().read(connectingDeviceIdProvider), std::nullopt);
    EXPECT_EQ(connected(), b1);
    // The holder has the printer as soon as the connection completes, but the settings are written
    // later.
    ASSERT_TRUE(processEventsUntil([&] { return stored() == b1; }));
    EXPECT_EQ(status(), NiimbotConnectionStatus::connected);
}

TEST_F(NiimbotHoldersTest, AFailedConnectionShowsItsErrorAndLeavesTheStatusConnecting)
{
    watchDiscovery();
    struct Case {
        std::exception_ptr failure;
        QString shown;
    };
    // A Bluetooth error shows its translated title, any other exception its own text:
    // runtime_error("GATT 133") appears as "GATT 133".
    const QList<Case> cases{{std::make_exception_ptr(BleConnectionFailedError()), "Connection Failed"},
                            {std::make_exception_ptr(std::runtime_error("GATT 133")), "GATT 133"}};
    // Both cases run in one container, so the second begins with the first one's error still shown
    // and must replace it.
    for (const Case &c : cases) {
        repository->connectFailure = c.failure;
        EXPECT_FALSE(await(orchestrator().connectToDevice(d110)));
        EXPECT_EQ(shownError(), c.shown);
        EXPECT_EQ(container().read(connectingDeviceIdProvider), std::nullopt);
        EXPECT_EQ(connected(), std::nullopt);
        // The failed call never moves the connection flag, so nothing takes the status out of
        // connecting.
        EXPECT_EQ(status(), NiimbotConnectionStatus::connecting);
    }
    EXPECT_EQ(stored(), std::nullopt);
}

TEST_F(NiimbotHoldersTest, DisconnectingForgetsThePrinterUnlessItFails)
{
    startHolders();
    container().notifier(connectedNiimbotDeviceProvider).setDevice(b1);
    ASSERT_TRUE(processEventsUntil([&] { return stored() == b1; }));

    // The failure comes first, while there is still a printer to lose: both the holder and the
    // settings must keep it.
    repository->disconnectFails = true;
    await(orchestrator().disconnectDevice());
    EXPECT_EQ(connected(), b1);
    EXPECT_EQ(stored(), b1);
    bool warned = false;
    // Searches the whole history, since other records may surround the warning.
    for (const auto &record : settings.logger->history())
        warned = warned || record.message == "Failed to disconnect device";
    EXPECT_TRUE(warned);

    repository->disconnectFails = false;
    await(orchestrator().disconnectDevice());
    EXPECT_EQ(connected(), std::nullopt);
    // Unlike a dropped link, a requested disconnection also clears the stored printer, so it is no
    // longer a target for reconnecting.
    ASSERT_TRUE(processEventsUntil([&] { return !stored(); }));
}

} // namespace
