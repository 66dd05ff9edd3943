#pragma once

#include "tovrik/presentation/printing/pdf_pages.h"
#include "tovrik/presentation/printing/pdf_preview_route_args.h"
#include "tovrik_ui/theme/kit_widget.h"

#include <functional>
#include <memory>

class QAbstractScrollArea;

namespace tovrik_ui {
class CButton;
}

namespace tovrik {

// The page of the route "PdfPreviewRoute": an app bar titled "PDF Preview" over a viewer of the
// PDF file of the arguments, opened at its first page, fitted to the width and scrolling through
// the pages; Ctrl + wheel and pinching zoom it. "Cancel Preview" floats at the bottom centre, 60 %
// of the window's width wide, and runs onCancel (the route pops). A file that cannot be opened
// shows "Failed to create PDF preview" in place of the viewer.
class PdfPreviewPage final : public tovrik_ui::KitWidget {
    Q_OBJECT
public:
    static constexpr qreal minZoom = 0.25, maxZoom = 5;
    static constexpr qreal buttonWidthShare = 0.6;
    static constexpr int buttonBottomGap = 24;

    PdfPreviewPage(const PdfPreviewRouteArgs &args, std::function<void()> onCancel, QWidget *parent = nullptr);
    ~PdfPreviewPage() override;

    const PdfPreviewRouteArgs &args() const { return m_args; }
    // The viewer once the page has been shown with its file open; null before and on failure.
    PdfPages *pages() const { return m_failed ? nullptr : m_pages.get(); }
    QAbstractScrollArea *view() const;
    tovrik_ui::CButton *cancelButton() const { return m_cancel; }
    // Whether the file could not be shown (known once the page has been shown).
    bool failedToOpen() const { return m_failed; }

    // The scale the pages are shown at now (1: their size at 72 points per inch of the screen).
    qreal zoom() const;
    // Zooms by `factor` from the current scale, within minZoom and maxZoom.
    void zoomBy(qreal factor);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void placeCancelButton();
    // Makes the viewer (the provider's, from the tree the page is shown in) and opens the file.
    void openPages();

    PdfPreviewRouteArgs m_args;
    std::unique_ptr<PdfPages> m_pages;
    bool m_opened = false;
    tovrik_ui::CButton *m_cancel;
    QWidget *m_failure = nullptr;
    bool m_failed = false;
    const tovrik_ui::CustomColorScheme *m_paintedScheme = nullptr;
};

} // namespace tovrik
