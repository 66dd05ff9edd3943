/*
 * Runs the save, share and preview actions of the print page as chains of futures. saveToDevice
 * and showPreview both take a snapshot of the format state, show the progress overlay, let
 * generateAndStore load the items and make the document, and finish through endAction. Saving then
 * records the printing and opens a page whose choice comes back to passOn; a preview goes straight
 * to its route and records nothing. The user can leave during any wait, so the host is asked
 * whether it is still mounted before the next step touches the page.
 */
#include "tovrik/presentation/printing/print_pdf_actions.h"

#include "foundation/futures.h"
#include "foundation/logging/logger.h"
#include "foundation/on_settled.h"
#include "tovrik/application/services/changelog_tracker.h"
#include "tovrik/application/services/printing_format_state_notifier.h"
#include "tovrik/application/use_cases/printing/items_to_print.h"
#include "tovrik/application/use_cases/printing/printing_use_case_providers.h"
#include "tovrik/application/use_cases/printing/track_printing.h"
#include "tovrik/domain/printing/label_size_spec.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/platform/file_saver.h"
#include "tovrik/infrastructure/platform/platform_providers.h"
#include "tovrik/infrastructure/platform/share.h"
#include "tovrik/presentation/extensions/file_types.h"
#include "tovrik/presentation/printing/printing_providers.h"

#include <QFileInfo>

namespace tovrik {

namespace {

using SaveResult = foundation::Either<RepositoryErrorPtr, SavedPdfResult>;

QFuture<void> done() { return QtFuture::makeReadyFuture(); }

// The step that ended the flow may have closed the overlay already, so the host is asked first.
void closeOverlayIfShown(const PrintPdfPageHostPtr &host)
{
    if (host->isProgressOverlayShown())
        host->closeProgressOverlay();
}

// Nothing to print: no item found, or (for labels) no copy of any.
bool nothingToPrint(const PrintingFormatState &state, const QList<ItemWithLabels> &items)
{
    if (items.isEmpty())
        return true;
    // Copy counts matter for labels alone: a table whose items all have 0 copies is still printed.
    if (state.printMode == PrintMode::table)
        return false;
    // One item with a copy is enough: counts of 0, 0 and 2 end the loop at the third item with
    // false.
    for (const ItemWithLabels &item : items) {
        if (printCopiesOf(state, item.item.id) > 0)
            return false;
    }
    return true;
}

// Progress reported after the page has gone is dropped.
PdfProgress overlayProgress(const PrintPdfPageHostPtr &host)
{
    return [host](int pagesDone, int pages) {
        if (host->isMounted())
            host->updateProgressOverlay(pagesDone, pages);
    };
}

// Loads the items of the print list and makes and stores their document; `then` continues with
// the outcome while the page is on screen. With nothing to print, says so and ends. Every step
// waits on the container's lifetime.
template <typename Then>
QFuture<void> generateAndStore(foundation::ProviderContainer &container, const PrintPdfPageHostPtr &host, const TranslationsPtr &texts,
                               const PrintingFormatState &state, Then then)
{
    const QFuture<QList<ItemWithLabels>> reading = readItemsToPrint(container, state);
    // The container is captured by reference, so this continuation relies on the lifetime passed
    // to onSettled. It returns a future of its own, which unwrap() flattens; without that the
    // caller would see the flow end before the document is made.
    return foundation::onSettled(reading, container.lifetime(), [&container, host, texts, state, then](const QList<ItemWithLabels> &items) -> QFuture<void> {
        // Leaving here is no failure: the flow ends normally and endAction still resets the
        // running action.
        if (!host->isMounted())
            return done();
        if (nothingToPrint(state, items)) {
            host->closeProgressOverlay();
            host->showErrorFlashBar(texts->noItemsToPreview());
            return done();
        }
        const GenerateAndSavePrintPdfPtr useCase = container.read(generateAndSavePrintPdfProvider);
        const QFuture<SaveResult> stored = useCase
            ->call(state, PrintPdfActions::createHeaders(*texts), items, texts->appLocale().languageCode(),
                   PrintPdfActions::createPageSetup(host->pageWidget()), overlayProgress(host))
            .run();
        // `then` runs right after the mount check, so it can use the host without asking again
        // until it waits for something itself.
        return foundation::onSettled(stored, container.lifetime(), [host, items, then](const SaveResult &result) -> QFuture<void> {
            if (!host->isMounted())
                return done();
            return then(result, items);
        }).unwrap();
    }).unwrap();
}

// The end of every action: a failure that escaped is shown while the page is on screen, the
// overlay never stays behind, and the running action returns to none.
QFuture<void> endAction(QFuture<void> flow, const PrintPdfPageHostPtr &host, const QString &failure,
                        const PrintPdfActions::RunningAction &runningAction)
{
    // The order matters: onFailed turns a failure into a normal end, so the step after it runs in
    // both cases. The other way round, a failure would skip that step and leave the action marked
    // as running.
    return flow
        .onFailed(foundation::mainThreadContext(),
                  [host, failure] {
                      if (!host->isMounted())
                          return;
                      closeOverlayIfShown(host);
                      host->showErrorFlashBar(failure);
                  })
        .then(foundation::mainThreadContext(), [host, runningAction] {
            // Reached without a mount check, so the runningAction callback has to cope with a page
            // that is gone.
            closeOverlayIfShown(host);
            runningAction(std::nullopt);
        });
}

} // namespace

pagepress::PageSetup PrintPdfActions::createPageSetup(QWidget *context)
{
    // All values but the widget are fixed, so every document made by these actions starts from the
    // same setup.
    pagepress::PageSetup setup;
    setup.pageFormat = pagepress::PageFormat::a4;
    setup.orientation = pagepress::DocumentOrientation::portrait;
    setup.margins = 20;
    setup.context = context;
    setup.scale = 1;
    setup.quality = 4.0;
    setup.renderMode = pagepress::PDFRenderMode::isolated;
    return setup;
}

TableColumnHeaders PrintPdfActions::createHeaders(const Translations &texts)
{
    // The id and expiration titles are the same in every language; the others follow the
    // translations.
    return TableColumnHeaders{.id = QStringLiteral("ID"),
                              .name = texts.columnName(),
                              .description = texts.columnDescription(),
                              .location = texts.columnLocation(),
                              .type = texts.columnType(),
                              .tags = texts.columnTags(),
                              .count = texts.columnCount(),
                              .expiration = QStringLiteral("Exp."),
                              .notes = texts.columnNotes()};
}

// Records what was printed. Failures inside the try block or in the returned future are logged and
// not passed on, so a caller waiting on this goes ahead even when nothing could be recorded.
QFuture<void> PrintPdfActions::trackPrintingSession(foundation::ProviderContainer &container, const PrintingFormatState &state,
                                                   const QList<ItemWithLabels> &items)
{
    const foundation::LoggerPtr logger = container.read(loggerProvider);
    // Shared by the three ways to fail: an error result, an exception carried by the future, and
    // one thrown before the future exists. It holds the logger itself, as it may run after this
    // function has returned.
    const auto failed = [logger](const QString &error) {
        logger->error(QStringLiteral("Failed to track printing"), foundation::LogError(foundation::LogErrorKind::exception, error));
    };
    try {
        ChangelogTracker::PrintedItems printed;
        // An id listed twice counts with its later entry.
        for (const PrintingItemState &entry : state.itemsToPrintWithCount)
            printed.insert(entry.dbItemId, entry.count);
        const bool table = state.printMode == PrintMode::table;
        // A table has no label size, so its shown columns stand in for one: columns a and b give
        // "table (a, b)".
        const QString labelSize = table ? QStringLiteral("table (") + state.tableColumnConfig.enabledColumnNames().join(QStringLiteral(", ")) + u')'
                                        : labelSizeDisplayName(state.labelSize);
        QList<Item> printedItems;
        for (const ItemWithLabels &item : items)
            printedItems.append(item.item);
        // The handler for std::exception comes before the one that takes anything; in the reverse
        // order the general one would swallow the error's text.
        return container.read(trackPrintingProvider)
            ->call(printed, printedItems, labelSize, table ? QStringLiteral("table") : QStringLiteral("labels"))
            .run()
            .then(foundation::mainThreadContext(),
                  [failed](const foundation::Either<RepositoryErrorPtr, foundation::Unit> &result) {
                      if (result.isLeft())
                          failed(result.left()->toString());
                  })
            .onFailed(foundation::mainThreadContext(), [failed](const std::exception &error) { failed(QString::fromStdString(error.what())); })
            .onFailed(foundation::mainThreadContext(), [failed] { failed(QStringLiteral("unknown error")); });
    } catch (const std::exception &error) {
        failed(QString::fromStdString(error.what()));
    } catch (...) {
        failed(QStringLiteral("unknown error"));
    }
    // Reached only after one of the catch blocks, as the try block returns its own future.
    return done();
}

QFuture<void> PrintPdfActions::saveToDevice(RunningAction runningAction) const
{
    const PrintPdfPageHostPtr host = m_host;
    const TranslationsPtr texts = host->translations();
    // Read once, so that the document and the record of its printing describe the same settings
    // even if the user changes them meanwhile.
    const PrintingFormatState state = m_container.read(printingFormatStateProvider);
    runningAction(GeneratingAction::save);
    host->showProgressOverlay();
    foundation::ProviderContainer &container = m_container;
    // The callbacks below can run after this object is gone, so they hold a copy in place of
    // `this`.
    const PrintPdfActions self = *this;
    QFuture<void> flow = generateAndStore(
        container, host, texts, state, [&container, self, host, texts, state](const SaveResult &result, const QList<ItemWithLabels> &items) {
            // Nothing is recorded for a document that could not be stored.
            if (result.isLeft()) {
                host->closeProgressOverlay();
                host->showErrorFlashBar(texts->pdfSaveFailed());
                return done();
            }
            const SavedPdfResult saved = result.right();
            // Stamped as soon as the document is stored, whatever the user then chooses.
            return foundation::onSettled(trackPrintingSession(container, state, items), container.lifetime(), [self, host, saved] {
                // Recording was another wait, so the mount check made by generateAndStore no
                // longer holds.
                if (!host->isMounted())
                    return;
                host->closeProgressOverlay();
                // The style is chosen after this flow has ended, so the callback carries the
                // stored document along. The running action does not stay set while the user
                // decides.
                host->pushSaveOrSharePage([self, saved](PrintingExportingStyle style) { return self.passOn(style, saved); });
            });
        });
    return endAction(flow, host, texts->pdfSaveFailed(), runningAction);
}

QFuture<void> PrintPdfActions::showPreview(RunningAction runningAction) const
{
    const PrintPdfPageHostPtr host = m_host;
    const TranslationsPtr texts = host->translations();
    const PrintingFormatState state = m_container.read(printingFormatStateProvider);
    runningAction(GeneratingAction::preview);
    host->showProgressOverlay();
    QFuture<void> flow = generateAndStore(m_container, host, texts, state, [host, texts](const SaveResult &result, const QList<ItemWithLabels> &) {
        // Closed before the outcome is looked at, so neither the message nor the preview appears
        // under the overlay.
        host->closeProgressOverlay();
        if (result.isLeft())
            host->showErrorFlashBar(texts->pdfPreviewFailed());
        else
            host->pushPdfPreview(PdfPreviewRouteArgs{.key = std::nullopt, .pdfFile = result.right().path});
        return done();
    });
    return endAction(flow, host, texts->pdfPreviewFailed(), runningAction);
}

// Hands the stored document to the file saver or to sharing. Saving passes the bytes on under the
// file name, while sharing passes the path of the stored file; any style other than saveToDevice
// is shared.
QFuture<void> PrintPdfActions::passOn(PrintingExportingStyle style, const SavedPdfResult &saved) const
{
    const PrintPdfPageHostPtr host = m_host;
    QFuture<void> facility;
    // The providers and facilities may throw before they return a future. Turning that into a
    // failed future sends it to the same handler as a later failure.
    try {
        if (style == PrintingExportingStyle::saveToDevice)
            facility = m_container.read(fileSaverProvider)
                           ->saveFile(saved.fileName, saved.bytes, fileTypeOf(QStringLiteral("pdf"), *host->translations()),
                                      QStringLiteral("application/pdf"))
                           .then(foundation::mainThreadContext(), [host](const std::optional<QString> &path) {
                               // The confirmation names the file the user saved (not when cancelled);
                               // the facility answers a path only for a file written whole.
                               if (path)
                                   host->showSuccessFlashBar(host->translations()->pdfSaved(), QFileInfo(*path).fileName());
                           });
        else
            facility = m_container.read(shareProvider)
                           ->shareFiles({saved.path}, host->translations()->labelsShareSubject(),
                                        fileTypeOf(QStringLiteral("pdf"), *host->translations()).name)
                           .then([](ShareResultStatus) {});
    } catch (...) {
        facility = foundation::failedFuture<void>(std::current_exception());
    }
    // A failure skips the closing step and goes to the handler. A cancelled save ends normally
    // without a path, so it closes the page and the sheet too, just without a confirmation; the
    // share status is dropped, so it has no effect on closing either.
    return facility
        .then(foundation::mainThreadContext(),
              [host] {
                  host->popSaveOrSharePage();
                  host->closeSheet();
              })
        .onFailed(foundation::mainThreadContext(), [host] {
            // The page stays, so that another place can be chosen.
            host->showFailure(std::current_exception());
        });
}

} // namespace tovrik
