/*
 * Answers the wizard's questions from the import's current state and makes changed copies of it.
 * The counts are taken afresh from the row list of the current type, and canContinue builds on
 * them once the file step is past.
 */
#include "tovrik/domain/import/import_state.h"

#include <algorithm>

namespace tovrik {

namespace {

template <typename Row>
int countWith(const QList<Row> &rows, ImportRowStatus status)
{
    return int(std::count_if(rows.cbegin(), rows.cend(), [status](const Row &row) { return row.status == status; }));
}

} // namespace

ImportState ImportState::initial(ImportType type)
{
    return ImportState{.importType = type};
}

int ImportState::validCount() const
{
    return importType == ImportType::labels ? countWith(labelRows, ImportRowStatus::valid) : countWith(itemRows, ImportRowStatus::valid);
}

int ImportState::errorCount() const
{
    return importType == ImportType::labels ? countWith(labelRows, ImportRowStatus::error) : countWith(itemRows, ImportRowStatus::error);
}

bool ImportState::canContinue() const
{
    // A missing rowCount counts as 0, so the first step stays closed until rows have been read.
    if (currentStep == ImportStep::selectFile)
        return !formatError && rowCount.value_or(0) > 0;
    // Rows with errors do not block: 3 valid and 2 failed rows still continue. Pending rows count
    // as neither.
    return validCount() > 0;
}

ImportState ImportState::copyWith(const Changes &c) const
{
    // Changing importType keeps both row lists, and the counts then look at the other one.
    return ImportState{
        .importType = c.importType.orKeep(importType),
        .currentStep = c.currentStep.orKeep(currentStep),
        .fileName = c.fileName.orKeep(fileName),
        .fileSize = c.fileSize.orKeep(fileSize),
        .rowCount = c.rowCount.orKeep(rowCount),
        .labelRows = c.labelRows.orKeep(labelRows),
        .itemRows = c.itemRows.orKeep(itemRows),
        .formatError = c.formatError.orKeep(formatError),
        .encoding = c.encoding.orKeep(encoding),
    };
}

} // namespace tovrik
