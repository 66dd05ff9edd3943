#pragma once

#include "tovrik/application/use_cases/printing/pdf_generators.h"
#include "tovrik/domain/errors/repository_error.h"
#include "tovrik/infrastructure/logging/logging_service.h"
#include "tovrik/infrastructure/platform/pdf_file_saver.h"

#include "foundation/clock.h"
#include "foundation/task.h"

namespace tovrik {

// A PDF document stored in the program's temporary folder.
struct SavedPdfResult {
    QByteArray bytes;
    QString path;     // full path of the stored file
    QString fileName;

    friend bool operator==(const SavedPdfResult &, const SavedPdfResult &) = default;
};

// Makes the PDF of labels or of the item table and stores it in the temporary folder under a
// name made of the mode and the current date and time ("tovrik_7-14-2025_14-05-09.pdf"). Any
// failure is logged and becomes a RepositoryDatabaseError.
class GenerateAndSavePrintPdf {
public:
    GenerateAndSavePrintPdf(PdfLabelGeneratorPtr labelGenerator, PdfTableGeneratorPtr tableGenerator, PdfFileSaverPtr fileSaver,
                            LoggingServicePtr loggingService,
                            std::shared_ptr<const foundation::Clock> clock = foundation::Clock::system());

    // Run on the main thread (the pages are drawn there). `languageTag` ("en", "cs") decides the
    // date and time forms of the file name.
    foundation::TaskEither<RepositoryErrorPtr, SavedPdfResult> call(const PrintingFormatState &state, const TableColumnHeaders &headers,
                                                                   const QList<ItemWithLabels> &items, const QString &languageTag,
                                                                   const pagepress::PageSetup &setup,
                                                                   PdfProgress onProgress = {}) const;

    // "tovrik" (labels) or "tovrik_table", "_", the date ("yMd") and time ("Hms") of `at` in the
    // language joined by "_" with every character that is not a letter, a digit, "-" or "_"
    // turned into "-", and ".pdf". Nothing else reaches the name.
    static QString fileNameFor(PrintMode mode, const foundation::DateTime &at, const QString &languageTag);

private:
    PdfLabelGeneratorPtr m_labelGenerator;
    PdfTableGeneratorPtr m_tableGenerator;
    PdfFileSaverPtr m_fileSaver;
    LoggingServicePtr m_loggingService;
    std::shared_ptr<const foundation::Clock> m_clock;
};

using GenerateAndSavePrintPdfPtr = std::shared_ptr<const GenerateAndSavePrintPdf>;

} // namespace tovrik
