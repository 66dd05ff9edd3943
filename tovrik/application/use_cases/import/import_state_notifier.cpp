/*
 * Keeps the state of one import while its file is parsed, its rows are validated or removed, and
 * the result is written. Each asynchronous step starts a use case and takes its result back
 * through `onMainThread`, which alone decides whether the notifier is still there to receive it.
 * Parsing and validation remember `m_generation` at the start and leave the state alone if it has
 * moved on by the end. `m_validationError` remembers which format error came from a validation,
 * and `m_running` holds the import under way.
 */
#include "tovrik/application/use_cases/import/import_state_notifier.h"

#include "tovrik/application/use_cases/import/execute_import.h"
#include "tovrik/application/use_cases/import/import_use_case_providers.h"
#include "tovrik/application/use_cases/import/parse_import_file.h"
#include "tovrik/application/use_cases/import/validate_import.h"

#include <QCoreApplication>
#include <QPromise>
#include <QPointer>

namespace tovrik {

namespace {

// Null stands for success. Serves as the answer when the state must not be touched: the notifier
// is gone or the result is stale, yet the caller still hears how the work itself ended.
RepositoryErrorPtr failureOf(const foundation::Either<RepositoryErrorPtr, ImportState> &result)
{
    return result.isLeft() ? result.left() : nullptr;
}

} // namespace

// The answer has the type `apply` returns, which may differ from T: parsing turns an Either into a
// plain error pointer. `gone` must therefore return that same type, and must not use the notifier.
template <typename T, typename Apply, typename Gone>
auto ImportStateNotifier::onMainThread(QFuture<T> future, Apply apply, Gone gone)
{
    using R = std::invoke_result_t<Apply, const T &>;
    // QPromise can only be moved, so it is shared between the two nested closures that need it.
    auto promise = std::make_shared<QPromise<R>>();
    QFuture<R> result = promise->future();
    promise->start();
    // Tracks `m_context`, since the notifier itself is not what the QPointer watches; it turns
    // null when that member is destroyed.
    const QPointer<QObject> alive(&m_context);
    future.then(QtFuture::Launch::Sync, [alive, apply, gone, promise](const T &value) {
        // Always queued, also when the work ended on the main thread or before this was attached:
        // what the work queued there before it ended (its progress reports) comes first.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [alive, apply, gone, promise, value] {
                // Tested at delivery and not when the work ends, so a notifier destroyed while the
                // call was queued takes the `gone` path.
                promise->addResult(alive ? apply(value) : gone(value));
                promise->finish();
            },
            Qt::QueuedConnection);
    });
    return result;
}

ImportState ImportStateNotifier::build(foundation::Ref &)
{
    return ImportState::initial();
}

void ImportStateNotifier::setImportType(ImportType type)
{
    // Makes any parse or validation still under way stale, so its rows cannot land in the fresh
    // state of another type.
    ++m_generation;
    m_validationError = nullptr;
    setState(ImportState::initial(type));
}

void ImportStateNotifier::goToStep(ImportStep step)
{
    // The generation stays as it is: a validation under way replaces only rows and error, so its
    // result still fits after a change of step.
    setState(state().copyWith({.currentStep = step}));
}

QFuture<RepositoryErrorPtr> ImportStateNotifier::parseFile(const QByteArray &bytes, const QString &fileName)
{
    // Raised at the start, so of two files read in quick succession only the later one can set the
    // state, whichever finishes first.
    const quint64 generation = ++m_generation;
    const auto parse = ref().read(parseImportFileProvider);
    return onMainThread(
        parse->call(bytes, fileName, state().importType).run(),
        [this, generation](const foundation::Either<RepositoryErrorPtr, ImportState> &result) -> RepositoryErrorPtr {
            if (generation != m_generation)
                return failureOf(result);
            if (result.isLeft()) {
                // `m_validationError` is left alone, so this error differs from it and a later
                // validation will not clear it.
                setState(state().copyWith({.formatError = result.left()}));
                return result.left();
            }
            m_validationError = nullptr;
            setState(result.right());
            return nullptr;
        },
        failureOf);
}

void ImportStateNotifier::setFormatError(const RepositoryErrorPtr &error)
{
    // A file still being parsed must not replace this error when it finishes.
    ++m_generation;
    setState(state().copyWith({.formatError = error}));
}

QFuture<RepositoryErrorPtr> ImportStateNotifier::validateReferences()
{
    // Read without raising it, because validating does not change which rows are being imported; a
    // row removed meanwhile raises it and makes this result stale.
    const quint64 generation = m_generation;
    const auto validate = ref().read(validateImportProvider);
    return onMainThread(
        validate->call(state()).run(),
        [this, generation](const foundation::Either<RepositoryErrorPtr, ImportState> &result) -> RepositoryErrorPtr {
            if (generation != m_generation)
                return failureOf(result);
            if (result.isLeft()) {
                m_validationError = result.left();
                setState(state().copyWith({.formatError = result.left()}));
                return result.left();
            }
            const ImportState &validated = result.right();
            // Compares pointers: only the very error object that a validation stored is cleared.
            // One from a failed parse or from `setFormatError` stays, even after the rows
            // validate.
            const bool clearsError = state().formatError && state().formatError == m_validationError;
            m_validationError = nullptr;
            // Only the rows and the error are taken over, so a step chosen while the validation
            // ran is kept.
            setState(state().copyWith({.labelRows = validated.labelRows,
                                       .itemRows = validated.itemRows,
                                       .formatError = clearsError ? RepositoryErrorPtr() : state().formatError}));
            return nullptr;
        },
        failureOf);
}

QFuture<RepositoryErrorPtr> ImportStateNotifier::removeRow(int rowNumber)
{
    const ImportState &current = state();
    // Drops each row with the number, so duplicates go together; an unknown number leaves the size
    // unchanged, which the callers below read as nothing to do.
    const auto keep = [rowNumber](const auto &rows) {
        std::decay_t<decltype(rows)> kept;
        for (const auto &row : rows) {
            if (row.rowNumber != rowNumber)
                kept.append(row);
        }
        return kept;
    };
    if (current.importType == ImportType::items) {
        const QList<ImportItemRow> kept = keep(current.itemRows);
        if (kept.size() != current.itemRows.size()) {
            // A validation started with the removed row still present would bring it back, so its
            // result has to become stale.
            ++m_generation;
            setState(current.copyWith({.itemRows = kept}));
        }
        return QtFuture::makeReadyFuture(RepositoryErrorPtr());
    }
    const QList<ImportLabelRow> kept = keep(current.labelRows);
    if (kept.size() == current.labelRows.size())
        return QtFuture::makeReadyFuture(RepositoryErrorPtr());
    ++m_generation;
    setState(current.copyWith({.labelRows = kept}));
    // Must come after the generation is raised and the state replaced, since it captures both when
    // it starts.
    return validateReferences();
}

QFuture<foundation::Either<RepositoryErrorPtr, ImportResult>> ImportStateNotifier::executeImport(ImportProgressCallback progress)
{
    using Result = foundation::Either<RepositoryErrorPtr, ImportResult>;
    // A second call gets the same future, and its own `progress` is not used.
    if (m_running)
        return *m_running;
    const auto execute = ref().read(executeImportProvider);
    // Reports reach the caller only while this notifier (and so its wizard) is there.
    const QPointer<QObject> alive(&m_context);
    const ImportProgressCallback guarded = [alive, progress](int current, int total) {
        if (alive && progress)
            progress(current, total);
    };
    const QFuture<Result> running = onMainThread(
        execute->call(state(), guarded).run(),
        [this](const Result &result) {
            // Cleared on failure too, so that the import can be tried again.
            m_running.reset();
            if (result.isRight()) {
                // Without this, a validation still under way could put the written rows back into
                // the emptied state.
                ++m_generation;
                m_validationError = nullptr;
                setState(ImportState::initial(state().importType).copyWith({.currentStep = state().currentStep}));
            }
            return result;
        },
        [](const Result &result) { return result; });
    // Set in time although `onMainThread` was called first: its continuation is queued, so the
    // reset cannot run before this call has returned to the event loop.
    m_running = running;
    return running;
}

} // namespace tovrik
