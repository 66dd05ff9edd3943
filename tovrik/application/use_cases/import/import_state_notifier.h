#pragma once

#include "tovrik/domain/errors/repository_error.h"
#include "tovrik/domain/import/import_enums.h"
#include "tovrik/domain/import/import_result.h"
#include "tovrik/domain/import/import_state.h"
#include "tovrik/domain/repositories/import_repository.h"

#include "foundation/either.h"
#include "foundation/providers/notifier_provider.h"

#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QString>

#include <optional>

namespace tovrik {

// The state of the bulk-insert wizard: the one import in progress and the operations its screens
// call. Lives while a wizard view watches it, so every opening starts on the first step with labels
// chosen. Everything runs on the main thread; the asynchronous operations read the state when they
// start and replace it when they finish, and a result that a later change has made stale (another
// file, another type, a removed row) is dropped instead of overwriting that change.
class ImportStateNotifier : public foundation::Notifier<ImportState> {
public:
    ImportState build(foundation::Ref &ref) override;

    // Starts over with `type`: file, rows, counts and format error are dropped.
    void setImportType(ImportType type);
    void goToStep(ImportStep step);

    // Reads a file's bytes. Success: the read state (step selectFile, no format error). Failure: the
    // error is kept as the format error (earlier rows stay) and answered. Answers null on success.
    QFuture<RepositoryErrorPtr> parseFile(const QByteArray &bytes, const QString &fileName);
    // What a reading that failed before it reached the bytes leaves (a file above the size limit,
    // say): the error kept as the format error.
    void setFormatError(const RepositoryErrorPtr &error);

    // Validates the current rows. Success: the judged rows replace the rows (and clear a format
    // error an earlier validation left). Failure: the error is kept as the format error, so no step
    // can be continued from pending rows, and answered.
    QFuture<RepositoryErrorPtr> validateReferences();

    // Removes the rows of the current type with this number. Labels are validated again (a label
    // may have named the removed row as its parent); the answer is that validation's outcome.
    QFuture<RepositoryErrorPtr> removeRow(int rowNumber);

    // Writes the valid rows; `progress` hears (k, total) on the main thread as row k is written,
    // while this notifier lives. A finished import drops the file and rows and stays on its step, so
    // nothing is left to import twice; a failure leaves the state as it was. A call while an import
    // runs answers that import.
    QFuture<foundation::Either<RepositoryErrorPtr, ImportResult>> executeImport(ImportProgressCallback progress);
    bool isImporting() const { return m_running.has_value(); }

private:
    // Continues `future` on the main thread with `apply` while this notifier lives, else with
    // `gone`; the application object carries the continuation (a destroyed context may not).
    template <typename T, typename Apply, typename Gone>
    auto onMainThread(QFuture<T> future, Apply apply, Gone gone);

    QObject m_context; // lives exactly as long as the notifier
    quint64 m_generation = 0;
    RepositoryErrorPtr m_validationError;
    std::optional<QFuture<foundation::Either<RepositoryErrorPtr, ImportResult>>> m_running;
};

// Released when no wizard view watches it.
extern const foundation::NotifierProvider<ImportStateNotifier> importStateProvider;

} // namespace tovrik
