#pragma once

#include "tovrik/presentation/printing/print_pdf_page_host.h"

#include <QPointer>

namespace tovrik_ui {
class CBlockingProgressOverlay;
class PagedModalSheet;
} // namespace tovrik_ui

namespace tovrik {

// The print page's side of its PDF actions, over the page's widget: the blocking progress overlay
// over its window, error flash bars on it, the save-or-share page on the sheet that holds it, and
// the preview route through the page's navigation. The page is on screen while its widget exists.
class PrintPdfWidgetHost final : public PrintPdfPageHost {
public:
    struct Navigation {
        // The print page's close callback (none: the sheet holding the page closes).
        std::function<void()> closeSheet;
        // Pushes the route "PdfPreviewRoute"; calls the second argument once the preview is left.
        std::function<void(const PdfPreviewRouteArgs &, std::function<void()>)> pushPdfPreview;
    };

    PrintPdfWidgetHost(QWidget *page, Navigation navigation);
    ~PrintPdfWidgetHost() override;

    bool isMounted() const override { return !m_page.isNull(); }
    QWidget *pageWidget() const override { return m_page; }
    TranslationsPtr translations() const override;

    void showProgressOverlay() override;
    void updateProgressOverlay(int pagesDone, int pages) override;
    bool isProgressOverlayShown() const override { return !m_overlay.isNull(); }
    void closeProgressOverlay() override;

    void showErrorFlashBar(const QString &message) override;
    void showFailure(const std::exception_ptr &failure) override;
    void showSuccessFlashBar(const QString &title, const QString &message) override;

    void pushSaveOrSharePage(std::function<QFuture<void>(PrintingExportingStyle)> onSelected) override;
    void popSaveOrSharePage() override;
    void closeSheet() override;
    void pushPdfPreview(const PdfPreviewRouteArgs &args) override;

    tovrik_ui::CBlockingProgressOverlay *progressOverlay() const { return m_overlay; }

private:
    QPointer<QWidget> m_page;
    Navigation m_navigation;
    QPointer<tovrik_ui::CBlockingProgressOverlay> m_overlay;
    // The sheet the save-or-share page was pushed onto.
    QPointer<tovrik_ui::PagedModalSheet> m_sheet;
};

} // namespace tovrik
