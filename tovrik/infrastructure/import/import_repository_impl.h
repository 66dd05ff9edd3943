#pragma once

#include "tovrik/domain/repositories/import_repository.h"
#include "tovrik/infrastructure/import/csv_import_parser.h"
#include "tovrik/infrastructure/import/import_executor.h"
#include "tovrik/infrastructure/repositories/organization_scoped_repository_base.h"

#include <QFuture>

namespace tovrik {

// The import over the database of the current organisation. Reading needs no organisation; the
// validation and the execution run only when the organisation check of the repositories passes.
class ImportRepositoryImpl final : public OrganizationScopedRepositoryBase, public ImportRepository {
public:
    struct Options {
        int maxItemRows = 2000;
        int maxLabelRows = 100;
        std::shared_ptr<foundation::RandomSource> random = nullptr;  // null: the secure source
        std::shared_ptr<const foundation::Clock> clock = nullptr;    // null: the system clock
    };

    // `csv` completes with the header and type words of every language (see loadImportWords).
    ImportRepositoryImpl(std::shared_ptr<replivo::PowerSyncDatabase> database, QString organizationId,
                         OrganizationRepositoryPtr organizationRepository, bool isLocalOnly, foundation::LoggerPtr logger,
                         QFuture<std::shared_ptr<const CsvImportParser>> csv, std::function<QString()> userId,
                         std::function<std::optional<QString>()> userName, ImportExecutor::Repositories repositories, Options options);
    ImportRepositoryImpl(std::shared_ptr<replivo::PowerSyncDatabase> database, QString organizationId,
                         OrganizationRepositoryPtr organizationRepository, bool isLocalOnly, foundation::LoggerPtr logger,
                         QFuture<std::shared_ptr<const CsvImportParser>> csv, std::function<QString()> userId,
                         std::function<std::optional<QString>()> userName, ImportExecutor::Repositories repositories)
        : ImportRepositoryImpl(std::move(database), std::move(organizationId), std::move(organizationRepository), isLocalOnly,
                               std::move(logger), std::move(csv), std::move(userId), std::move(userName), std::move(repositories),
                               Options())
    {
    }

    foundation::TaskEither<RepositoryErrorPtr, ImportState> parseItemsFile(const QString &text, const QString &fileName) const override;
    foundation::TaskEither<RepositoryErrorPtr, ImportState> parseLabelsFile(const QString &text, const QString &fileName) const override;
    foundation::TaskEither<RepositoryErrorPtr, ImportState> validateItemReferences(const ImportState &state) const override;
    foundation::TaskEither<RepositoryErrorPtr, ImportState> validateLabelReferences(const ImportState &state) const override;
    foundation::TaskEither<RepositoryErrorPtr, ImportResult> executeItemsImport(const ImportState &state,
                                                                              ImportProgressCallback progress) const override;
    foundation::TaskEither<RepositoryErrorPtr, ImportResult> executeLabelsImport(const ImportState &state,
                                                                               ImportProgressCallback progress) const override;

private:
    foundation::TaskEither<RepositoryErrorPtr, ImportState> parse(ImportType type, const QString &text, const QString &fileName) const;
    foundation::TaskEither<RepositoryErrorPtr, ImportState> validate(ImportType type, const ImportState &state) const;

    std::shared_ptr<replivo::PowerSyncDatabase> m_database;
    QFuture<std::shared_ptr<const CsvImportParser>> m_csv;
    Options m_options;
    ImportExecutor m_executor;
};

// The header and type words of English and Czech, once both tables are at hand.
QFuture<std::shared_ptr<const CsvImportParser>> loadImportWords();

// `progress` called on the application's main thread, in the order of the calls.
ImportProgressCallback onMainThread(ImportProgressCallback progress);

} // namespace tovrik
