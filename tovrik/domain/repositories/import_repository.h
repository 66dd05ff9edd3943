#pragma once

#include "tovrik/domain/errors/repository_error.h"
#include "tovrik/domain/import/import_result.h"
#include "tovrik/domain/import/import_state.h"

#include "foundation/task.h"

#include <functional>
#include <memory>

namespace tovrik {

// Progress of an import: the position of the row just written (from 1) and the number of rows.
using ImportProgressCallback = std::function<void(int current, int total)>;

// The three stages of the CSV import: reading decoded text into rows, validating the rows against
// the current organisation's register, and writing the valid rows in one transaction.
class ImportRepository {
public:
    virtual ~ImportRepository() = default;

    virtual foundation::TaskEither<RepositoryErrorPtr, ImportState> parseItemsFile(const QString &text, const QString &fileName) const = 0;
    virtual foundation::TaskEither<RepositoryErrorPtr, ImportState> parseLabelsFile(const QString &text, const QString &fileName) const = 0;
    // The state with the row list of its type replaced by the judged rows.
    virtual foundation::TaskEither<RepositoryErrorPtr, ImportState> validateItemReferences(const ImportState &state) const = 0;
    virtual foundation::TaskEither<RepositoryErrorPtr, ImportState> validateLabelReferences(const ImportState &state) const = 0;
    // `progress` is called on the application's main thread, (k, total) once row k is written,
    // while the import's transaction is still running.
    virtual foundation::TaskEither<RepositoryErrorPtr, ImportResult> executeItemsImport(const ImportState &state,
                                                                                      ImportProgressCallback progress) const = 0;
    virtual foundation::TaskEither<RepositoryErrorPtr, ImportResult> executeLabelsImport(const ImportState &state,
                                                                                       ImportProgressCallback progress) const = 0;
};
using ImportRepositoryPtr = std::shared_ptr<const ImportRepository>;

} // namespace tovrik
