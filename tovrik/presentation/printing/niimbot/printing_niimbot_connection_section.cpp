/*
 * Shows one of three views, chosen anew whenever the connected printer, the printing flag or the
 * progress changes in the container. It keeps no printing state of its own: a run elsewhere writes
 * the flag and the progress, and this widget only reads them. The buttons act in the other
 * direction, either pushing the discovery page or asking the orchestrator to disconnect.
 */
#include "tovrik/presentation/printing/niimbot/printing_niimbot_connection_section.h"

#include "tovrik/application/services/niimbot/connected_niimbot_device.h"
#include "tovrik/application/services/niimbot/device_discovery_orchestrator.h"
#include "tovrik/application/services/niimbot/niimbot_printing_states.h"
#include "tovrik/presentation/dialogs/sheets/sheet_frame.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/printing/niimbot/device_discovery_sheet_page.h"
#include "tovrik/presentation/printing/niimbot/niimbot_device_tile.h"
#include "tovrik_ui/components/buttons/c_small_outlined_button.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/data/c_progress_bar.h"
#include "tovrik_ui/components/text/c_section_title.h"
#include "tovrik_ui/components/tiles/icon_square.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/utils/text_span_view.h"

namespace tovrik {

using namespace tovrik_ui;

namespace {

// Gives the progress and no-device views the same elevated frame and padding.
CSurface *raised(QWidget *content)
{
    auto *surface = new CSurface(CSurfaceType::elevated, content);
    surface->setPadding(QMargins(12, 12, 12, 12));
    return surface;
}

QWidget *progressView(const NiimbotPrintingProgress &progress)
{
    auto *name = TextSpanView::plain(progress.itemName, [](const CustomColorScheme &s) { return s.textStyles.bold16Primary(); });
    name->setMaxLines(1);
    name->setObjectName(QStringLiteral("printingItemName"));
    CProgressBar::Options bar;
    bar.value = progress.fraction();
    // The index counts from 0, so index 2 of 5 labels reads "3 / 5".
    bar.title = QStringLiteral("%1 / %2").arg(progress.index + 1).arg(progress.total);
    bar.valueText = QStringLiteral("%1%").arg(progress.percent());
    bar.accentColor = CAccentColor::primary;
    auto *progressBar = new CProgressBar(bar);
    progressBar->setObjectName(QStringLiteral("printingProgress"));
    return raised(Column{Row{new IconGlyph(screen_icons::printer, 20, [](const CustomColorScheme &s) { return s.primary; }), grow(name)}.spacing(8),
                         progressBar}
                      .spacing(12)
                      .widget());
}

// The callback is moved into the button, which is the only thing here that calls it.
QWidget *noDeviceView(std::function<void()> onConnect)
{
    auto *connect = new CSmallOutlinedButton(localised(&Translations::connect), std::move(onConnect));
    connect->setObjectName(QStringLiteral("connectPrinter"));
    auto *surface = raised(Row{new IconSquare(CColoredButtonType::small, [](const CustomColorScheme &s) { return s.purpleTint20(); }, screen_icons::printer,
                                              [](const CustomColorScheme &s) { return s.purple; }),
                               grow(TextSpanView::plain(localised(&Translations::noDeviceConnected),
                                                        [](const CustomColorScheme &s) { return s.textStyles.regular16Secondary(); })),
                               connect}
                               .spacing(12)
                               .widget());
    surface->setObjectName(QStringLiteral("noDeviceConnected"));
    return surface;
}

} // namespace

// The colour scheme is kept as a pointer, not copied, so the caller's object has to outlive this
// section.
PrintingNiimbotConnectionSection::PrintingNiimbotConnectionSection(std::function<void()> onClose, const CustomColorScheme &colorScheme,
                                                                   QWidget *parent)
    : QWidget(parent), m_onClose(std::move(onClose)), m_colorScheme(&colorScheme)
{
    setObjectName(QStringLiteral("printingNiimbotConnectionSection"));
    Column{new ConsumerView([this](ViewRef &ref) -> QWidget * {
        // All three values are watched before the first return, so the view follows each of them
        // whichever branch it took last time.
        const std::optional<NiimbotDevice> device = ref.watch(connectedNiimbotDeviceProvider);
        const bool printing = ref.watch(niimbotPrintingStateProvider);
        const std::optional<NiimbotPrintingProgress> progress = ref.watch(niimbotPrintingProgressStateProvider);
        const auto section = [](const UiText &title, QWidget *body) {
            return Column{new CSectionTitle(title, QMargins(4, 0, 4, 0)), body}.spacing(8).widget();
        };
        // Both are needed: the flag is set while the items are still loading, when there is no
        // progress yet, and the connection view stays up until the first label is announced. The
        // check also makes it valid to dereference progress. Coming before the device check, it
        // keeps the progress visible if the printer drops out during a run.
        if (printing && progress)
            return section(localised(&Translations::printing), progressView(*progress));
        if (!device)
            return section(localised(&Translations::connection), noDeviceView([this] { openDiscovery(); }));
        // The click comes long after this builder has returned, so the handler captures the
        // container's address and not ref.
        foundation::ProviderContainer *container = &ref.container();
        // The tile is built as connected and not connecting, so its button disconnects and the
        // connect action can be left empty.
        return section(localised(&Translations::connection), new NiimbotDeviceTile(*device, true, false, {}, [container] {
                           container->notifier(deviceDiscoveryOrchestratorProvider).disconnectDevice();
                       }));
    })}
        .attachTo(this);
}

// m_onClose is passed on as a copy, so the section can open the discovery page again later. The
// builder reads members through this, so the section must still exist when it runs.
void PrintingNiimbotConnectionSection::openDiscovery()
{
    SheetFrame::push(this, [this](const SheetOpening &opening) { return DeviceDiscoverySheetPage(*m_colorScheme, true, m_onClose).build(opening.container); });
}

} // namespace tovrik
