#pragma once

#include "tovrik/i18n/app_locale.h"
#include "tovrik/presentation/printing/pdf_preview_route_args.h"
#include "tovrik/presentation/printing/printing_exporting_style.h"

#include <QFuture>

#include <exception>
#include <functional>

class QWidget;

namespace tovrik {

// What the print page lends its PDF actions. The page keeps an implementation alive while the
// actions may still run, and answers isMounted() false once the page has left the screen; the
// actions then stop without a word.
class PrintPdfPageHost {
public:
    virtual ~PrintPdfPageHost() = default;

    virtual bool isMounted() const = 0;
    // The page itself, the context its PDFs are drawn for (null once it is gone).
    virtual QWidget *pageWidget() const = 0;
    // The current text table; its language names the locale of file names.
    virtual TranslationsPtr translations() const = 0;

    // The modal progress layer over the whole window that the user cannot dismiss.
    virtual void showProgressOverlay() = 0;
    virtual void updateProgressOverlay(int pagesDone, int pages) = 0;
    virtual bool isProgressOverlayShown() const = 0;
    virtual void closeProgressOverlay() = 0;

    virtual void showErrorFlashBar(const QString &message) = 0;
    // A failure as the failure presenter tells it, over the page or the sheet it stands on.
    virtual void showFailure(const std::exception_ptr &failure) = 0;
    // A confirmation bar over the window, shown even when the page has just gone.
    virtual void showSuccessFlashBar(const QString &title, const QString &message) = 0;

    // Pushes the save-or-share page (back button, the sheet's close callback and colour scheme)
    // onto the sheet; `onSelected` runs with the style the user chooses.
    virtual void pushSaveOrSharePage(std::function<QFuture<void>(PrintingExportingStyle)> onSelected) = 0;
    virtual void popSaveOrSharePage() = 0;
    // Closes the sheet the save-or-share page was pushed onto (with all its pages), else runs the
    // sheet's close callback.
    virtual void closeSheet() = 0;
    // Pushes the route "PdfPreviewRoute".
    virtual void pushPdfPreview(const PdfPreviewRouteArgs &args) = 0;
};

using PrintPdfPageHostPtr = std::shared_ptr<PrintPdfPageHost>;

} // namespace tovrik
