#pragma once

#include "tovrik/domain/errors/repository_error.h"
#include "tovrik/domain/import/import_state.h"
#include "tovrik/infrastructure/import/csv_import_parser.h"

#include "replivo/database/power_sync_database.h"

#include "foundation/clock.h"
#include "foundation/logging/logger.h"
#include "foundation/random_source.h"
#include "foundation/task.h"

#include <QSet>

#include <memory>

namespace tovrik {

// Judges the rows of a read import against one organisation's labels and item codes: resolves
// label names, finds duplicates, makes codes for items without one, and marks each row valid or
// error with its row errors. Writes nothing; row problems are never failures.
class ImportValidator {
public:
    ImportValidator(std::shared_ptr<replivo::PowerSyncDatabase> database, foundation::LoggerPtr logger,
                    std::shared_ptr<const CsvImportParser> csv, std::shared_ptr<foundation::RandomSource> random,
                    std::shared_ptr<const foundation::Clock> clock);

    // The state with its row list replaced by the judged rows; every other field unchanged.
    foundation::TaskEither<RepositoryErrorPtr, ImportState> validateItemReferences(const QString &organizationId,
                                                                                  const ImportState &state) const;
    foundation::TaskEither<RepositoryErrorPtr, ImportState> validateLabelReferences(const QString &organizationId,
                                                                                   const ImportState &state) const;

    // The judging itself, over the organisation's labels and its item codes (lower-cased).
    ImportState judgeItems(const ImportState &state, const QList<Label> &labels, QSet<QString> usedCodes) const;
    ImportState judgeLabels(const ImportState &state, const QList<Label> &labels, const QString &organizationId) const;

private:
    QString generateUniqueCode(const QSet<QString> &usedCodes) const;

    std::shared_ptr<replivo::PowerSyncDatabase> m_database;
    foundation::LoggerPtr m_logger;
    std::shared_ptr<const CsvImportParser> m_csv;
    std::shared_ptr<foundation::RandomSource> m_random;
    std::shared_ptr<const foundation::Clock> m_clock;
    QList<int> m_iconCodes;
};

// Key of a label among labels of every type: "<type name>:<lower-cased name>".
QString importLabelKey(LabelType type, const QString &name);

// The failure of a validation or execution: a RepositoryError passes unchanged, anything else is
// logged as "<operation> failed" and becomes a RepositoryDatabaseError carrying it.
RepositoryErrorPtr importFailure(const foundation::LoggerPtr &logger, const QString &operation, std::exception_ptr error);

} // namespace tovrik
