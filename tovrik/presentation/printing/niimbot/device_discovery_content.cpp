/*
 * Builds the body of the printer discovery page and its scan button, both driven by watched
 * providers. The first show starts a scan through the orchestrator; from then on the scan's
 * results, errors and flags reach the widgets only through the providers that buildBody watches,
 * so the column is made anew from current state instead of being patched. Presses travel the other
 * way, from tile or button to the orchestrator's notifier. A successful connection ends in the
 * back callback after a short delay.
 */
#include "tovrik/presentation/printing/niimbot/device_discovery_content.h"

#include "foundation/on_settled.h"
#include "tovrik/application/services/niimbot/connected_niimbot_device.h"
#include "tovrik/application/services/niimbot/device_discovery_orchestrator.h"
#include "tovrik/application/services/niimbot/niimbot_discovery_states.h"
#include "tovrik/application/use_cases/niimbot/niimbot_use_case_providers.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/printing/niimbot/device_discovery_states.h"
#include "tovrik/presentation/printing/niimbot/niimbot_device_tile.h"
#include "tovrik_ui/animation/animation_clock.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/core/c_svg_picture.h"
#include "tovrik_ui/components/feedback/progress_spinner.h"
#include "tovrik_ui/components/text/c_section_title.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

namespace {

const QString illustration = QStringLiteral(":/illustrations/House Searching Illustration.svg");

QWidget *searchingRow()
{
    QWidget *row = Row{stretch(), new ProgressSpinner(16),
                       TextSpanView::plain(localised(&Translations::searchingDevices),
                                           [](const CustomColorScheme &s) { return s.textStyles.regular14Secondary(); }),
                       stretch()}
                       .spacing(8)
                       .widget();
    row->setObjectName(QStringLiteral("searchingDevices"));
    return row;
}

CSectionTitle *sectionTitle(const UiText &title) { return new CSectionTitle(title, QMargins(4, 0, 4, 0)); }

} // namespace

DeviceDiscoveryContent::DeviceDiscoveryContent(std::function<void()> back, QWidget *parent) : QWidget(parent), m_back(std::move(back))
{
    setObjectName(QStringLiteral("deviceDiscoveryContent"));
    auto *picture = new CSvgPicture(illustration);
    picture->setFixedHeight(160);
    // Only the ConsumerView's part depends on the providers; the picture stays outside it and is
    // not rebuilt when a scan or connection changes.
    Column{picture, new ConsumerView([this](ViewRef &ref) { return buildBody(ref); }), stretch()}.margins(16, 8, 16, 16).spacing(16).attachTo(this);
}

void DeviceDiscoveryContent::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A widget can be hidden and shown again, and each time brings a show event. The flag limits
    // the automatic scan to the first one; later scans come from the button. The scan waits for
    // this event because the constructor may run without a parent, when there is no enclosing
    // ProviderScope to look up.
    if (m_started)
        return;
    m_started = true;
    ProviderScope::of(this).notifier(deviceDiscoveryOrchestratorProvider).startScan();
}

// Reads every provider up front, before any branch, so that each one is watched whichever sections
// end up in the column. The order of the appends below is the order on screen.
QWidget *DeviceDiscoveryContent::buildBody(ViewRef &ref)
{
    const std::optional<DeviceDiscoveryError> error = ref.watch(deviceDiscoveryOrchestratorProvider);
    const foundation::AsyncValue<bool> adapterOn = ref.watch(bluetoothAdapterStateProvider);
    const bool scanning = ref.watch(niimbotScanningStateProvider);
    const QList<NiimbotDevice> devices = ref.watch(allDiscoveredBleDevicesProvider);
    const std::optional<NiimbotDevice> connected = ref.watch(connectedNiimbotDeviceProvider);
    const std::optional<QString> connectingId = ref.watch(connectingDeviceIdProvider);
    // The press handler of the connected tile runs long after this build has returned, so it
    // captures the container and not the ViewRef, which is only passed in for the build.
    foundation::ProviderContainer *container = &ref.container();

    QList<LayoutItem> column;
    // Nothing while the adapter's state loads or cannot be read.
    if (adapterOn.hasValue() && !adapterOn.isLoading() && !*adapterOn.valueOrNull())
        column.append(new BluetoothDisabledState);
    if (error) {
        // The error is copied into the text's builder, since the text is worked out from a
        // Translations object given later, when the local optional may be gone.
        column.append(new DeviceDiscoveryErrorBanner(localised([shown = *error](const Translations &t) { return shown.text(t); })));
    }
    if (scanning)
        column.append(searchingRow());
    if (connected) {
        column.append(sectionTitle(localised(&Translations::connectedDevice)));
        column.append(new NiimbotDeviceTile(*connected, true, false, {}, [container] {
            container->notifier(deviceDiscoveryOrchestratorProvider).disconnectDevice();
        }));
    }
    // The connected printer already has its own tile above, so it is left out here by id. With A
    // and B discovered and A connected, only B remains; if A is the sole device, the list is empty
    // and its title is dropped too.
    QList<NiimbotDevice> found;
    for (const NiimbotDevice &device : devices) {
        if (!connected || device.id != connected->id)
            found.append(device);
    }
    if (!found.isEmpty()) {
        column.append(sectionTitle(localised(&Translations::foundDevices)));
        for (const NiimbotDevice &device : found) {
            // While any connection is under way the callback stays empty for every tile, which
            // keeps a second attempt from starting beside the first.
            std::function<void()> connect;
            if (!connectingId)
                connect = [this, device] { connectTo(device); };
            // An empty connectingId never equals an id, so at most the tile whose id matches shows
            // as connecting.
            column.append(new NiimbotDeviceTile(device, false, connectingId == device.id, std::move(connect), {}));
        }
    }
    // Tests the full device list, not the filtered one, and waits for the scan to end, so the
    // notice does not appear while results may still come in.
    if (!scanning && devices.isEmpty() && !connected)
        column.append(new NoDevicesFoundState);
    return Column(column).spacing(12).widget();
}

void DeviceDiscoveryContent::connectTo(const NiimbotDevice &device)
{
    // The connection settles later and the page may be closed by then, so both callbacks below
    // check this guarded pointer before touching the widget.
    const QPointer<DeviceDiscoveryContent> self(this);
    foundation::onSettled(ProviderScope::of(this).notifier(deviceDiscoveryOrchestratorProvider).connectToDevice(device), this, [self](bool connected) {
        if (!connected || !self)
            return;
        // A failed attempt has returned above and leaves the page open. On success the delay lets
        // the connected state be seen before the page goes; the callback checks again because the
        // page can also close during the wait.
        AnimationClock::current()->singleShot(returnAfterConnectMs, self, [self] {
            if (self && self->m_back)
                self->m_back();
        });
    });
}

QWidget *buildScanAgainButton(ViewRef &ref)
{
        const bool scanning = ref.watch(niimbotScanningStateProvider);
        auto *button = new CButton(scanning ? CButtonType::tertiary : CButtonType::secondary, CButtonSize::large,
                                   localised(&Translations::scanAgain));
        button->setObjectName(QStringLiteral("scanAgain"));
        button->setFullWidth(true);
        // A handler is set only when no scan runs, so a press cannot start a second scan over the
        // first. The scanning flag is watched, so the button is rebuilt with its handler once the
        // scan ends.
        if (!scanning) {
            foundation::ProviderContainer *container = &ref.container();
            button->setOnPressed([container] { container->notifier(deviceDiscoveryOrchestratorProvider).startScan(); });
        }
        return Column{button}.margins(16, 8, 16, 16).widget();
}

} // namespace tovrik
