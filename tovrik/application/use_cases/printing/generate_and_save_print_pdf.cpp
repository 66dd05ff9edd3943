/*
 * Renders a print document through one of two generators, names it after the current time and
 * saves it to the temporary folder, all inside a task that does nothing until it is run. Rendering
 * and saving are chained futures, and the print mode picks both the generator and the file name
 * prefix. Exceptions from either stage end in one shared handler that logs them and turns them
 * into the left side of the result, so callers read failures from the value.
 */
#include "tovrik/application/use_cases/printing/generate_and_save_print_pdf.h"

#include "tovrik/application/use_cases/printing/handled_failure.h"
#include "tovrik/i18n/date_skeleton_format.h"

#include "foundation/stream.h"

namespace tovrik {

namespace {

using PdfOutcome = foundation::Either<RepositoryErrorPtr, SavedPdfResult>;

// The date and time parts of a file name: only letters, digits, "-" and "_" are kept as they are.
QString sanitisedFileNamePart(QString text)
{
    // Works in place on the by-value copy and replaces one character by one, so the length stays
    // the same. Letters and digits of other scripts pass too, while spaces, dots, slashes and
    // colons become "-".
    for (QChar &c : text) {
        if (!c.isLetterOrNumber() && c != u'-' && c != u'_')
            c = u'-';
    }
    return text;
}

} // namespace

// A null clock is replaced by the system clock, so `m_clock` can be used without a check when the
// task runs.
GenerateAndSavePrintPdf::GenerateAndSavePrintPdf(PdfLabelGeneratorPtr labelGenerator, PdfTableGeneratorPtr tableGenerator,
                                                 PdfFileSaverPtr fileSaver, LoggingServicePtr loggingService,
                                                 std::shared_ptr<const foundation::Clock> clock)
    : m_labelGenerator(std::move(labelGenerator)), m_tableGenerator(std::move(tableGenerator)), m_fileSaver(std::move(fileSaver)),
      m_loggingService(std::move(loggingService)), m_clock(clock ? std::move(clock) : foundation::Clock::system())
{
}

// For labels at 14:05:09 on 14 July 2025 in "en", the stamp "7/14/2025_14:05:09" becomes
// "7-14-2025_14-05-09". The "_" between date and time survives because the sanitising keeps it.
QString GenerateAndSavePrintPdf::fileNameFor(PrintMode mode, const foundation::DateTime &at, const QString &languageTag)
{
    const QString stamp = formatDateSkeleton(at, QStringLiteral("yMd"), languageTag) + u'_'
                          + formatDateSkeleton(at, QStringLiteral("Hms"), languageTag);
    const QString prefix = mode == PrintMode::table ? QStringLiteral("tovrik_table") : QStringLiteral("tovrik");
    return prefix + u'_' + sanitisedFileNamePart(stamp) + QStringLiteral(".pdf");
}

foundation::TaskEither<RepositoryErrorPtr, SavedPdfResult>
GenerateAndSavePrintPdf::call(const PrintingFormatState &state, const TableColumnHeaders &headers, const QList<ItemWithLabels> &items,
                              const QString &languageTag, const pagepress::PageSetup &setup, PdfProgress onProgress) const
{
    // The task may be run after this object is gone, so it captures copies of the shared pointers
    // instead of `this`; `fileNameFor` is static and needs no object.
    const auto labelGenerator = m_labelGenerator;
    const auto tableGenerator = m_tableGenerator;
    const auto fileSaver = m_fileSaver;
    const auto log = m_loggingService;
    const auto clock = m_clock;
    // Shared by the two catch blocks below, so that early and late failures are logged and
    // answered alike.
    const auto failed = [log](std::exception_ptr error) {
        return PdfOutcome::left(handledFailure(*log, error, QStringLiteral("Failed to generate/save PDF")));
    };
    return foundation::TaskEither<RepositoryErrorPtr, SavedPdfResult>([=]() -> QFuture<PdfOutcome> {
        // Covers only what is thrown before a future exists, such as by a generator during its
        // call. Exceptions inside the futures never reach this block and are handled at the end of
        // the chain.
        try {
            log->info(QStringLiteral("Generating PDF: mode=%1, items=%2").arg(enumName(state.printMode)).arg(items.size()));
            QFuture<QByteArray> bytes = state.printMode == PrintMode::table
                                            ? tableGenerator->generate(state.tableColumnConfig, headers, items, setup, onProgress)
                                            : labelGenerator->generate(state, items, setup, onProgress);
            return bytes
                .then(QtFuture::Launch::Sync,
                      [=](const QByteArray &pdf) {
                          // The clock is read once the document is ready, so the name carries the
                          // time of saving and not that of the call.
                          const QString fileName = fileNameFor(state.printMode, clock->now(), languageTag);
                          return fileSaver->saveToTemporaryFolder(pdf, fileName).then(QtFuture::Launch::Sync, [=](const QString &path) {
                              log->info(QStringLiteral("PDF saved: ") + path);
                              return SavedPdfResult{.bytes = pdf, .path = path, .fileName = fileName};
                          });
                      })
                .unwrap()
                .then(QtFuture::Launch::Sync, [failed](QFuture<SavedPdfResult> done) -> PdfOutcome {
                    // The continuation takes the future itself and not its value, so it also runs
                    // after a failure; `result()` then rethrows the stored exception into this
                    // try.
                    try {
                        return PdfOutcome::right(done.result());
                    } catch (...) {
                        return failed(foundation::unwrapException(std::current_exception()));
                    }
                });
        } catch (...) {
            // Answers with a finished future holding a left value, so the caller handles this case
            // like the others.
            return QtFuture::makeReadyFuture(failed(std::current_exception()));
        }
    });
}

} // namespace tovrik
