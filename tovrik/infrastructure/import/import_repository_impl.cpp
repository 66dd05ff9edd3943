/*
 * Offers reading, checking and writing an import as separate tasks, with an ImportState carrying
 * the rows from one to the next. Parsing waits for the word tables in m_csv and then runs an
 * ImportFileParser, without the organisation check. Validation and execution pass through
 * withValidatedTask before an ImportValidator or the ImportExecutor does the work. Their failures
 * travel as thrown RepositoryErrorPtr values: valueOrThrow raises them, and keepRepositoryErrors
 * takes them back out of the database error that the wrapper made of them.
 */
#include "tovrik/infrastructure/import/import_repository_impl.h"

#include "tovrik/infrastructure/import/import_file_parser.h"
#include "tovrik/infrastructure/import/import_validator.h"

#include "tovrik/i18n/app_locale.h"
#include "tovrik/i18n/translations.h"

#include <QCoreApplication>

namespace tovrik {

namespace {

// A null source means the process-wide one. The deleter is empty because that object is not owned
// here and must survive the last shared_ptr to it.
std::shared_ptr<foundation::RandomSource> randomOrSecure(std::shared_ptr<foundation::RandomSource> random)
{
    if (random)
        return random;
    // The process-wide source lives as long as the process.
    return std::shared_ptr<foundation::RandomSource>(&foundation::RandomSource::secure(), [](foundation::RandomSource *) {});
}

// A repository failure thrown inside the organisation-scoped run, so that it passes as it is.
template <typename T>
QFuture<T> valueOrThrow(QFuture<foundation::Either<RepositoryErrorPtr, T>> result)
{
    // The Left is thrown as the RepositoryErrorPtr itself, so the exception stored in the returned
    // future has the very type that keepRepositoryErrors catches.
    return result.then(QtFuture::Launch::Sync, [](const foundation::Either<RepositoryErrorPtr, T> &either) {
        if (either.isLeft())
            throw either.left();
        return either.right();
    });
}

// withValidatedTask turns every exception into a RepositoryDatabaseError; a repository failure of
// the import itself is kept as it is.
template <typename T>
foundation::TaskEither<RepositoryErrorPtr, T> keepRepositoryErrors(const foundation::TaskEither<RepositoryErrorPtr, T> &task)
{
    // Runs on the finished result: a Left is replaced only if it is a RepositoryDatabaseError
    // whose stored exception is a RepositoryErrorPtr.
    return task.map([](const foundation::Either<RepositoryErrorPtr, T> &result) {
        if (result.isLeft()) {
            if (const auto *database = dynamic_cast<const RepositoryDatabaseError *>(result.left().get())) {
                // Rethrowing a null exception_ptr is undefined, so an error without a stored
                // exception skips the unpacking.
                if (const std::exception_ptr thrown = database->error().exception()) {
                    try {
                        // Rethrowing is how the type behind an exception_ptr is found out. Another
                        // type ends in the empty handler, and the database error is returned as it
                        // came.
                        std::rethrow_exception(thrown);
                    } catch (const RepositoryErrorPtr &inner) {
                        return foundation::Either<RepositoryErrorPtr, T>::left(inner);
                    } catch (...) {
                    }
                }
            }
        }
        return result;
    });
}

} // namespace

// Czech is loaded after English has arrived, and the inner lambda holds `english` so that both
// tables are alive when their raw pointers are read. The continuation itself returns a future,
// hence the unwrap.
QFuture<std::shared_ptr<const CsvImportParser>> loadImportWords()
{
    return AppLocale(AppLocale::en).build().then(QtFuture::Launch::Sync, [](const TranslationsPtr &english) {
        return AppLocale(AppLocale::cs).build().then(QtFuture::Launch::Sync, [english](const TranslationsPtr &czech) {
            return std::make_shared<const CsvImportParser>(CsvImportParser::fromTranslations({english.get(), czech.get()}));
        });
    }).unwrap();
}

ImportProgressCallback onMainThread(ImportProgressCallback progress)
{
    // An empty callback stays empty instead of becoming a wrapper that would call it.
    if (!progress)
        return {};
    return [progress](int current, int total) {
        QCoreApplication *application = QCoreApplication::instance();
        // Without an application object there is nothing to post to, so the callback runs directly
        // on the reporting thread.
        if (!application) {
            progress(current, total);
            return;
        }
        // Queued even when the caller is already on the main thread, so a report runs once the
        // event loop gets to it, possibly after the import has finished. The numbers are copied
        // for that reason.
        QMetaObject::invokeMethod(application, [progress, current, total] { progress(current, total); }, Qt::QueuedConnection);
    };
}

// The initialisers depend on the order of declaration: the base copies `logger` before m_executor
// moves it away, and m_options must precede m_executor, which takes the filled-in random source
// and clock from it. The braces of m_options follow the field order of Options.
ImportRepositoryImpl::ImportRepositoryImpl(std::shared_ptr<replivo::PowerSyncDatabase> database, QString organizationId,
                                           OrganizationRepositoryPtr organizationRepository, bool isLocalOnly,
                                           foundation::LoggerPtr logger, QFuture<std::shared_ptr<const CsvImportParser>> csv,
                                           std::function<QString()> userId, std::function<std::optional<QString>()> userName,
                                           ImportExecutor::Repositories repositories, Options options)
    : OrganizationScopedRepositoryBase(QStringLiteral("ImportRepositoryImpl"), std::move(organizationId), std::move(organizationRepository),
                                       isLocalOnly, logger),
      m_database(database), m_csv(std::move(csv)),
      m_options{options.maxItemRows, options.maxLabelRows, randomOrSecure(options.random),
                options.clock ? options.clock : foundation::Clock::system()},
      m_executor(database, std::move(logger), std::move(userId), std::move(userName), std::move(repositories), m_options.random,
                 m_options.clock)
{
}

// The task holds copies of the members it uses, so it can run after this object is gone. A type
// other than items is read as labels.
foundation::TaskEither<RepositoryErrorPtr, ImportState> ImportRepositoryImpl::parse(ImportType type, const QString &text,
                                                                                    const QString &fileName) const
{
    using Result = foundation::Either<RepositoryErrorPtr, ImportState>;
    const auto csv = m_csv;
    const auto logger = this->logger();
    const Options options = m_options;
    return foundation::TaskEither<RepositoryErrorPtr, ImportState>([csv, logger, options, type, text, fileName]() -> QFuture<Result> {
        // The captured future is const inside the lambda and then() is not a const method, hence
        // the copy, which shares the same result.
        QFuture<std::shared_ptr<const CsvImportParser>> words = csv;
        // If loading the words failed, this step is skipped and the exception passes on to the
        // returned future.
        return words.then(QtFuture::Launch::Sync, [logger, options, type, text, fileName](const std::shared_ptr<const CsvImportParser> &parser) {
            const ImportFileParser reader(parser, logger, options.maxItemRows, options.maxLabelRows);
            return type == ImportType::items ? reader.parseItemsFile(text, fileName) : reader.parseLabelsFile(text, fileName);
        });
    });
}

foundation::TaskEither<RepositoryErrorPtr, ImportState> ImportRepositoryImpl::parseItemsFile(const QString &text, const QString &fileName) const
{
    return parse(ImportType::items, text, fileName);
}

foundation::TaskEither<RepositoryErrorPtr, ImportState> ImportRepositoryImpl::parseLabelsFile(const QString &text, const QString &fileName) const
{
    return parse(ImportType::labels, text, fileName);
}

// A Left here means that the check could not be carried out; bad rows come back inside a Right,
// marked in the state.
foundation::TaskEither<RepositoryErrorPtr, ImportState> ImportRepositoryImpl::validate(ImportType type, const ImportState &state) const
{
    const auto database = m_database;
    const auto logger = this->logger();
    const auto csv = m_csv;
    const Options options = m_options;
    return keepRepositoryErrors(withValidatedTask<ImportState>([database, logger, csv, options, type, state](const QString &organizationId) {
        QFuture<std::shared_ptr<const CsvImportParser>> words = csv;
        return words
            .then(QtFuture::Launch::Sync,
                  [database, logger, options, type, state, organizationId](const std::shared_ptr<const CsvImportParser> &parser) {
                      // The validator dies when this lambda returns, while its task may still be
                      // reading. That works because the task holds its own copy of the validator.
                      const ImportValidator validator(database, logger, parser, options.random, options.clock);
                      return valueOrThrow((type == ImportType::items ? validator.validateItemReferences(organizationId, state)
                                                                     : validator.validateLabelReferences(organizationId, state))
                                              .run());
                  })
            .unwrap();
    }));
}

foundation::TaskEither<RepositoryErrorPtr, ImportState> ImportRepositoryImpl::validateItemReferences(const ImportState &state) const
{
    return validate(ImportType::items, state);
}

foundation::TaskEither<RepositoryErrorPtr, ImportState> ImportRepositoryImpl::validateLabelReferences(const ImportState &state) const
{
    return validate(ImportType::labels, state);
}

// The executor is copied into the task and the callback is wrapped before the task is built. The
// organisation id offered by withValidatedTask is left unused; the wrapper serves for its check.
foundation::TaskEither<RepositoryErrorPtr, ImportResult> ImportRepositoryImpl::executeItemsImport(const ImportState &state,
                                                                                                ImportProgressCallback progress) const
{
    const ImportExecutor executor = m_executor;
    const ImportProgressCallback queued = onMainThread(std::move(progress));
    return keepRepositoryErrors(withValidatedTask<ImportResult>(
        [executor, queued, state](const QString &) { return valueOrThrow(executor.executeItemsImport(queued, state).run()); }));
}

// The same path as for items, ending in the label method of the executor.
foundation::TaskEither<RepositoryErrorPtr, ImportResult> ImportRepositoryImpl::executeLabelsImport(const ImportState &state,
                                                                                                 ImportProgressCallback progress) const
{
    const ImportExecutor executor = m_executor;
    const ImportProgressCallback queued = onMainThread(std::move(progress));
    return keepRepositoryErrors(withValidatedTask<ImportResult>(
        [executor, queued, state](const QString &) { return valueOrThrow(executor.executeLabelsImport(queued, state).run()); }));
}

} // namespace tovrik
