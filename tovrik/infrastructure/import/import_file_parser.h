#pragma once

#include "tovrik/domain/errors/repository_error.h"
#include "tovrik/domain/import/import_state.h"
#include "tovrik/infrastructure/import/csv_import_parser.h"

#include "foundation/either.h"
#include "foundation/logging/logger.h"

#include <memory>

namespace tovrik {

// Reads the decoded text of an import file into an ImportState of pending rows, or a file-level
// error (too short, missing columns, too many rows, anything else as ImportFileParseError).
// Touches no database; keeps nothing between calls.
class ImportFileParser {
public:
    static constexpr int kMaxItemRows = 2000;
    static constexpr int kMaxLabelRows = 100;

    ImportFileParser(std::shared_ptr<const CsvImportParser> csv, foundation::LoggerPtr logger, int maxItemRows = kMaxItemRows,
                     int maxLabelRows = kMaxLabelRows);

    foundation::Either<RepositoryErrorPtr, ImportState> parseItemsFile(const QString &text, const QString &fileName) const;
    foundation::Either<RepositoryErrorPtr, ImportState> parseLabelsFile(const QString &text, const QString &fileName) const;

private:
    template <typename Row, typename MakeRow>
    foundation::Either<RepositoryErrorPtr, ImportState> parseFile(ImportType type, const QString &text, const QString &fileName,
                                                                  const QStringList &required, MakeRow makeRow) const;

    std::shared_ptr<const CsvImportParser> m_csv;
    foundation::LoggerPtr m_logger;
    int m_maxItemRows;
    int m_maxLabelRows;
};

} // namespace tovrik
