#pragma once

#include "pagepress/page_setup.h"
#include "tovrik/application/use_cases/printing/generate_and_save_print_pdf.h"
#include "tovrik/domain/printing/table_column_headers.h"
#include "tovrik/domain/states/printing_enums.h"
#include "tovrik/presentation/printing/print_pdf_page_host.h"

#include "foundation/providers/provider_container.h"

#include <QFuture>

#include <functional>
#include <optional>

namespace tovrik {

// The PDF actions of the print page: "Show preview" and "Save to device", the page setup and
// table headers of its documents, and the printing stamps of a saved document.
//
// Both actions read the print settings when pressed, load the items of the print list (none for
// an empty list: then "No items to preview" and nothing is written or stamped), make the document
// under the blocking progress overlay and store it in the temporary folder. Saving then stamps the
// items and offers the save-or-share page; the preview shows the file. Failures show a flash bar;
// the running action returns to none in every case.
class PrintPdfActions {
public:
    // Called with `save` or `preview` when an action starts and with none when it ends.
    using RunningAction = std::function<void(std::optional<GeneratingAction>)>;

    // `container` outlives the actions (it is the application's).
    PrintPdfActions(foundation::ProviderContainer &container, PrintPdfPageHostPtr host) : m_container(container), m_host(std::move(host)) {}

    QFuture<void> saveToDevice(RunningAction runningAction) const;
    QFuture<void> showPreview(RunningAction runningAction) const;

    // A4 portrait, margins 20, scale 1, quality 4, assembled on a worker, drawn for `context`.
    static pagepress::PageSetup createPageSetup(QWidget *context);
    // The table's header texts from the text table ("ID" and "Exp." in every language).
    static TableColumnHeaders createHeaders(const Translations &texts);
    // Stamps the printed items and records the run; failures are only logged ("Failed to track
    // printing"). Completes when done; never fails.
    static QFuture<void> trackPrintingSession(foundation::ProviderContainer &container, const PrintingFormatState &state,
                                              const QList<ItemWithLabels> &items);
    // What the save-or-share page's choice does with a stored document: the platform's save-file
    // or share facility, then the page is popped and, while the print page is on screen, the
    // sheet closes. A failure of the facility (a file not written, with its cause) is shown and the
    // page stays.
    QFuture<void> passOn(PrintingExportingStyle style, const SavedPdfResult &saved) const;

private:
    foundation::ProviderContainer &m_container;
    PrintPdfPageHostPtr m_host;
};

} // namespace tovrik
