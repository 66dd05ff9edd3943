#include "tovrik/presentation/printing/print_pdf_widget_host.h"

#include "tovrik/i18n/app_locale.h"
#include "tovrik/presentation/dialogs/sheets/sheet_frame.h"
#include "tovrik/presentation/printing/sheet/select_printing_exporting_style_sheet_page.h"
#include "tovrik_ui/components/feedback/c_blocking_progress_overlay.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/screen/failure_presenter.h"
#include "tovrik_ui/theme/app_theme.h"

namespace tovrik {

using namespace tovrik_ui;

namespace {

// The page's close callback, else the sheet holding the page (or the one last pushed onto).
void closeSheetOf(const std::function<void()> &closeSheet, QWidget *page, PagedModalSheet *sheet)
{
    if (closeSheet)
        closeSheet();
    else if (PagedModalSheet *holding = page ? PagedModalSheet::of(page) : sheet)
        holding->dismiss();
}

} // namespace

PrintPdfWidgetHost::PrintPdfWidgetHost(QWidget *page, Navigation navigation) : m_page(page), m_navigation(std::move(navigation)) {}

PrintPdfWidgetHost::~PrintPdfWidgetHost() { closeProgressOverlay(); }

TranslationsPtr PrintPdfWidgetHost::translations() const
{
    // A table of the page's language that the actions keep while they run, whatever the tree
    // switches to meanwhile.
    const QString language = m_page ? AppTheme::find(m_page)->texts().languageCode() : QString();
    for (const AppLocale locale : AppLocale::values()) {
        // A language the tree shows has been loaded.
        if (locale.languageCode() == language)
            return locale.buildSync();
    }
    return AppLocale(AppLocale::en).buildSync();
}

void PrintPdfWidgetHost::showProgressOverlay()
{
    if (!m_page || m_overlay)
        return;
    m_overlay = CBlockingProgressOverlay::show(m_page);
}

void PrintPdfWidgetHost::updateProgressOverlay(int pagesDone, int pages)
{
    if (m_overlay)
        m_overlay->setProgress(pagesDone, pages);
}

void PrintPdfWidgetHost::closeProgressOverlay()
{
    if (m_overlay)
        m_overlay->close();
    m_overlay = nullptr;
}

void PrintPdfWidgetHost::showErrorFlashBar(const QString &message)
{
    if (m_page)
        CFlashBarExtension::showCErrorBar(m_page, message);
}

void PrintPdfWidgetHost::showFailure(const std::exception_ptr &failure)
{
    if (QWidget *context = m_page ? m_page.data() : m_sheet ? m_sheet->window() : nullptr)
        tovrik_ui::showFailure(context, failure);
}

void PrintPdfWidgetHost::showSuccessFlashBar(const QString &title, const QString &message)
{
    // The page may have gone with its sheet: the bar then stands on the window the sheet was in.
    QWidget *context = m_page ? m_page.data() : m_sheet ? m_sheet->window() : nullptr;
    if (context)
        CFlashBarExtension::showCSuccessBar(context, message, {}, {}, title);
}

void PrintPdfWidgetHost::pushSaveOrSharePage(std::function<QFuture<void>(PrintingExportingStyle)> onSelected)
{
    m_sheet = m_page ? PagedModalSheet::of(m_page) : nullptr;
    if (!m_sheet)
        return;
    const SelectPrintingExportingStyleSheetPage page(
        AppTheme::of(m_page), true, [close = m_navigation.closeSheet, page = m_page, sheet = m_sheet] { closeSheetOf(close, page, sheet); },
        std::move(onSelected));
    SheetFrame::push(m_page, [&page](const SheetOpening &opening) { return page.build(opening.container); });
}

void PrintPdfWidgetHost::popSaveOrSharePage()
{
    if (m_sheet && m_sheet->currentPage().id == QString::fromLatin1(SelectPrintingExportingStyleSheetPage::pageId))
        m_sheet->popPage();
}

void PrintPdfWidgetHost::closeSheet()
{
    // The sheet holding the save-or-share page closes whole, even when the page's own widgets
    // have been rebuilt meanwhile.
    if (m_sheet) {
        m_sheet->dismiss();
        return;
    }
    closeSheetOf(m_navigation.closeSheet, m_page, m_sheet);
}

void PrintPdfWidgetHost::pushPdfPreview(const PdfPreviewRouteArgs &args)
{
    if (!m_navigation.pushPdfPreview)
        return;
    // The preview is a page of the window, and every sheet lies above the window's pages: the
    // sheet steps aside while the preview shows and comes back as it was when the preview is left.
    const QPointer<PagedModalSheet> sheet = m_page ? PagedModalSheet::of(m_page) : nullptr;
    if (sheet)
        sheet->hide();
    m_navigation.pushPdfPreview(args, [sheet] {
        if (!sheet)
            return;
        sheet->setVisible(true);
        sheet->raise();
    });
}

} // namespace tovrik
