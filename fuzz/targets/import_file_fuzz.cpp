// An import file from its bytes: the decoder (code pages, byte-order marks), the CSV reader and
// the items or labels file reader over the decoded text.
#include "fuzz/fuzz_target.h"

#include "tovrik/infrastructure/import/csv_import_parser.h"
#include "tovrik/infrastructure/import/import_file_decoder.h"
#include "tovrik/infrastructure/import/import_file_parser.h"

#include "foundation/logging/logger.h"

#include <memory>

ORDOVA_FUZZ_TARGET(import_file)
{
    if (size == 0)
        return 0;
    static const auto csv = std::make_shared<const tovrik::CsvImportParser>(tovrik::CsvImportParser::fromTranslations({}));
    static const auto logger = [] {
        foundation::LoggerSettings quiet;
        quiet.useConsoleLogs = false;
        quiet.maxHistoryItems = 16;
        return std::make_shared<foundation::Logger>(quiet);
    }();
    static const tovrik::ImportFileParser parser(csv, logger, 200, 50);

    // The first byte picks the kind of file; the rest is the file.
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const auto decoded = tovrik::ImportFileDecoder::decode(bytes);
    if (decoded.isLeft())
        return 0;
    const QString &text = decoded.right().text;
    const tovrik::CsvReading reading = csv->parseCsv(text);
    if (reading.unclosedQuoteLine)
        ORDOVA_FUZZ_CHECK(*reading.unclosedQuoteLine >= 1);
    if (data[0] & 1)
        (void)parser.parseLabelsFile(text, QStringLiteral("labels.csv"));
    else
        (void)parser.parseItemsFile(text, QStringLiteral("items.csv"));
    return 0;
}
