/*
 * Connects the label printer's providers to the print page: it reports whether a printer is
 * connected and printing, shows an error bar when the connection goes away, and starts a print
 * run. Values from the connection stream pass through a watch that the page's builds share. The
 * watch remembers the last known flag, so a new view goes on from what an earlier one saw.
 */
#include "tovrik/presentation/printing/sections/printing_printer_status.h"

#include "tovrik/application/services/niimbot/connected_niimbot_device.h"
#include "tovrik/application/services/niimbot/niimbot_printing_states.h"
#include "tovrik/application/use_cases/niimbot/niimbot_use_case_providers.h"
#include "tovrik/application/use_cases/niimbot/reset_niimbot_auto_reconnect.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/printing/niimbot/niimbot_print_host.h"
#include "tovrik/presentation/printing/niimbot/print_to_niimbot.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/provider_scope.h"

#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

PrintingPrinterStatus watchPrintingPrinterStatus(ViewRef &ref)
{
    return {.connected = ref.watch(connectedNiimbotDeviceProvider).has_value(), .printing = ref.watch(niimbotPrintingStateProvider)};
}

bool PrinterDisconnectWatch::disconnected(const foundation::AsyncValue<bool> &value)
{
    // Taken before m_last is overwritten. With true, then loading without a value, then false, the
    // loading step leaves true in m_last, so false returns true; a second false returns false.
    const bool wasConnected = m_last == true;
    if (value.hasValue())
        m_last = value.valueOrNull();
    return value.state() == foundation::AsyncValue<bool>::State::Data && wasConnected && value.valueOrNull() != true;
}

void startPrinterEffects(ViewRef &ref, bool firstBuild, const std::shared_ptr<PrinterDisconnectWatch> &watch)
{
    if (firstBuild)
        ref.read(resetNiimbotAutoReconnectUseCaseProvider)->call();
    // The pointer turns null once the view is destroyed, so a late value shows no bar.
    const QPointer<QWidget> view = ref.view();
    ref.listen(niimbotConnectionStreamProvider, [view, watch](const foundation::AsyncValue<bool> &value) {
        if (watch->disconnected(value) && view)
            CFlashBarExtension::showCErrorBar(view, localised(&Translations::printerDisconnected));
    });
    // What the flag holds now is where the watch starts from.
    watch->disconnected(ref.read(niimbotConnectionStreamProvider));
}

void printToNiimbot(QWidget *page)
{
    tovrik::printToNiimbot(ProviderScope::of(page), std::make_shared<NiimbotPrintWidgetHost>(page));
}

} // namespace tovrik
