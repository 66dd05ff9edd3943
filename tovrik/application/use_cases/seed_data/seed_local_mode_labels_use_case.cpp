/*
 * Fills an empty local register with the home labels and the items linked to them, then marks the
 * local setup as completed. call() runs seed() under the use-case logger; seed() combines the
 * first value of the label stream with a raw query over the stored tables, and writes only when
 * both find nothing. Labels go in before items because the items are generated from them. A
 * failure thrown in one step passes through the later futures, so the completion mark is set only
 * after a run without one.
 */
#include "tovrik/application/use_cases/seed_data/seed_local_mode_labels_use_case.h"

#include "tovrik/i18n/translations.h"
#include "tovrik/infrastructure/database/app_database.h"
#include "tovrik/infrastructure/seed_data/organization_templates.h"

#include "foundation/first_value.h"
#include "replivo/database/sqlite_exception.h"

#include <QCoreApplication>

#include <sqlite3.h>

namespace tovrik {

namespace {

const QString kRunName = QStringLiteral("Seed local mode with home labels and items");

// Passes over a failure that only reports rows stored already; throws any other.
template <typename T>
void acceptOrThrow(const foundation::Either<RepositoryErrorPtr, T> &result)
{
    if (result.isLeft() && !SeedLocalModeLabelsUseCase::isDuplicateKeyFailure(result.left()))
        throw RepositoryFailureException(result.left());
}

} // namespace

SeedLocalModeLabelsUseCase::SeedLocalModeLabelsUseCase(LabelsRepositoryPtr labelsRepository, ItemsRepositoryPtr itemsRepository,
                                                       LocalSettingsRepositoryPtr localSettingsRepository, UseCaseLogger logger,
                                                       std::shared_ptr<AppDatabase> database)
    : m_labelsRepository(std::move(labelsRepository)), m_itemsRepository(std::move(itemsRepository)),
      m_localSettingsRepository(std::move(localSettingsRepository)), m_logger(std::move(logger)), m_database(std::move(database))
{
}

// Looks for the SQLite exception carried inside a database error and compares its extended result
// code. Other kinds of repository error, and a database error without an exception, give false.
bool SeedLocalModeLabelsUseCase::isDuplicateKeyFailure(const RepositoryErrorPtr &error)
{
    const auto databaseError = std::dynamic_pointer_cast<const RepositoryDatabaseError>(error);
    if (!databaseError || !databaseError->error().exception())
        return false;
    try {
        // An exception_ptr can't be inspected directly; rethrowing it here is what gives access to
        // its type and result code.
        std::rethrow_exception(databaseError->error().exception());
    } catch (const replivo::SqliteException &failure) {
        return failure.resultCode() == SQLITE_CONSTRAINT_PRIMARYKEY || failure.resultCode() == SQLITE_CONSTRAINT_UNIQUE;
    } catch (...) {
        return false;
    }
}

// The query gives a single 0 or 1: no synced labels, no synced items but three local items still
// yields 1, hence true.
QFuture<bool> SeedLocalModeLabelsUseCase::registerHoldsRows() const
{
    // The raw tables of both copies, whatever the current mode: the synced labels and items and
    // the local items (the local labels are what the label stream reads).
    const QString sql = QStringLiteral("SELECT EXISTS (SELECT 1 FROM ps_data__labels) OR EXISTS (SELECT 1 FROM ps_data__items)"
                                       " OR EXISTS (SELECT 1 FROM ps_data_local__local_items) AS holdsRows");
    return m_database->customSelect(sql).then(QtFuture::Launch::Sync, [](const replivo::ResultSet &rows) {
        return !rows.isEmpty() && rows.first().at(0).toLongLong() != 0;
    });
}

QFuture<void> SeedLocalModeLabelsUseCase::call(const SeedColorScheme &colorScheme, TranslationsPtr translations) const
{
    return m_logger.run(kRunName, [this, colorScheme, translations] { return seed(colorScheme, translations); });
}

// The members are copied into locals for the continuations, so the later steps don't reach back
// into this object.
QFuture<void> SeedLocalModeLabelsUseCase::seed(const SeedColorScheme &colorScheme, TranslationsPtr translations) const
{
    // As the context of then(), the application object makes those continuations run on its
    // thread.
    QObject *ui = QCoreApplication::instance();
    const LabelsRepositoryPtr labelsRepository = m_labelsRepository;
    const ItemsRepositoryPtr itemsRepository = m_itemsRepository;
    const LocalSettingsRepositoryPtr settings = m_localSettingsRepository;
    // The query is started before the label stream is awaited; its future is joined in step 1.
    const QFuture<bool> holdsRows = registerHoldsRows();

    // 1. Anything stored already: leave the register as it is.
    QFuture<bool> isEmpty = foundation::firstValue(labelsRepository->watchLabels())
        .then(ui, [holdsRows](const QList<Label> &labels) {
            // A captured value is const inside the lambda and then() isn't a const method, so a
            // copy of the future is used; it shares the same result.
            QFuture<bool> stored = holdsRows;
            // Either source can veto the seeding: an empty label list with holds true gives false.
            return stored.then(QtFuture::Launch::Sync, [empty = labels.isEmpty()](bool holds) { return empty && !holds; });
        })
        .unwrap();

    // 2 and 3. The labels, then the items linked to them, each in one transaction.
    QFuture<void> written =
        isEmpty
            .then(ui,
                  [ui, labelsRepository, itemsRepository, colorScheme, translations](bool empty) -> QFuture<void> {
                      // A finished future, not a failure, so that step 4 still marks the setup as
                      // completed.
                      if (!empty)
                          return QtFuture::makeReadyFuture();
                      const QList<Label> labels =
                          OrganizationTemplates::generateLabels(QString(), *translations, colorScheme, UsageType::home);
                      return labelsRepository->createLabels(labels)
                          .run()
                          .then(ui,
                                [labels, itemsRepository, translations](const foundation::Either<RepositoryErrorPtr, QList<Label>> &result) {
                                    // Throwing here fails the future, which skips the items and
                                    // step 4. A duplicate-key failure passes.
                                    acceptOrThrow(result);
                                    // Built from the labels generated above, not from the
                                    // repository's result, which holds no list when the labels
                                    // were there already.
                                    const QList<Item> items =
                                        OrganizationTemplates::generateItems(labels, QString(), *translations, UsageType::home);
                                    return itemsRepository->createItems(items).run();
                                })
                          .unwrap()
                          .then(QtFuture::Launch::Sync,
                                [](const foundation::Either<RepositoryErrorPtr, QList<Item>> &result) { acceptOrThrow(result); });
                  })
            .unwrap();

    // 4. Done, whether anything was written or not.
    return written.then(ui, [settings] { return settings->setHasCompletedLocalSetup(true); }).unwrap();
}

} // namespace tovrik
