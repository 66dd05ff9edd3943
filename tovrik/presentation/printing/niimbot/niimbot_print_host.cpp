/*
 * Passes a print run's messages and text lookup on to the print page through a guarded pointer,
 * which reads null once the page widget is destroyed.
 */
#include "tovrik/presentation/printing/niimbot/niimbot_print_host.h"

#include "tovrik/presentation/printing/print_pdf_widget_host.h"
#include "tovrik_ui/components/feedback/c_blocking_progress_overlay.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"

namespace tovrik {

TranslationsPtr NiimbotPrintWidgetHost::translations() const
{
    // The print page's own host knows which table its tree shows.
    return PrintPdfWidgetHost(m_page, {}).translations();
}

void NiimbotPrintWidgetHost::showErrorFlashBar(const QString &message)
{
    // The page can be deleted while a label is still printing; the message is then dropped.
    if (m_page)
        tovrik_ui::CFlashBarExtension::showCErrorBar(m_page, message);
}

void NiimbotPrintWidgetHost::showSuccessFlashBar(const QString &message)
{
    if (m_page)
        tovrik_ui::CFlashBarExtension::showCSuccessBar(m_page, message);
}

} // namespace tovrik
