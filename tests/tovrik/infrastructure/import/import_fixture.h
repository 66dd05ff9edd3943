/*
 * Gives import tests an ImportRepositoryImpl over the base fixture's database and repositories,
 * with blocking helpers around its asynchronous tasks. A test passes CSV text to read, which
 * parses it into an ImportState, hands that to validated and then to execute, or takes the first
 * two steps at once with prepared. The type stored in the state picks the item or the label
 * variant of the later steps. The column and count helpers look into the database directly, past
 * the repositories.
 */
#pragma once

#include "tovrik/infrastructure/import/import_defaults.h"
#include "tovrik/infrastructure/import/import_repository_impl.h"

#include "tovrik/application/use_cases/use_case_fixture.h"

#include "foundation/seeded_random_source.h"

namespace testsupport {

// The register fixture with the import over its repositories: the user "user-1" named "Ann", a
// seeded random source and the fixture's fake clock.
class ImportFixture : public UseCaseFixture {
protected:
    void SetUp() override
    {
        UseCaseFixture::SetUp();
        // Loaded before the first repository is made, because makeImportRepository wraps the words
        // in an already finished future.
        words = await(loadImportWords());
        importRepository = makeImportRepository();
    }

    void TearDown() override
    {
        // Dropped before the base fixture's own teardown, since it shares that fixture's database
        // and repositories.
        importRepository.reset();
        UseCaseFixture::TearDown();
    }

    // A test can pass small row limits here. The other parts are shared, so a second repository
    // works on the same data and draws from the same random source.
    std::shared_ptr<ImportRepositoryImpl> makeImportRepository(int maxItemRows = 2000, int maxLabelRows = 100)
    {
        return std::make_shared<ImportRepositoryImpl>(
            database, orgId(), organizations, !syncEnabled(), logger, QtFuture::makeReadyFuture(words),
            [] { return QStringLiteral("user-1"); }, [] { return std::optional<QString>(QStringLiteral("Ann")); },
            ImportExecutor::Repositories{.labels = labels, .items = repository, .changelogs = changelogs, .itemLabels = itemsLabels},
            ImportRepositoryImpl::Options{.maxItemRows = maxItemRows, .maxLabelRows = maxLabelRows, .random = random, .clock = clock});
    }

    // The text read through the repository, which must succeed.
    ImportState read(ImportType type, const QString &text)
    {
        const auto task = type == ImportType::items ? importRepository->parseItemsFile(text, QStringLiteral("f.csv"))
                                                    : importRepository->parseLabelsFile(text, QStringLiteral("f.csv"));
        const auto result = await(task.run());
        EXPECT_TRUE(result.isRight()) << (result.isLeft() ? result.left()->toString().toStdString() : "");
        // A failed read is recorded by the expectation above but does not stop the test, which
        // goes on with an empty state.
        return result.isRight() ? result.right() : ImportState();
    }

    ImportState validated(const ImportState &state)
    {
        const auto task = state.importType == ImportType::items ? importRepository->validateItemReferences(state)
                                                                : importRepository->validateLabelReferences(state);
        const auto result = await(task.run());
        EXPECT_TRUE(result.isRight()) << (result.isLeft() ? result.left()->toString().toStdString() : "");
        return result.isRight() ? result.right() : state;
    }

    // Read and validated.
    ImportState prepared(ImportType type, const QString &text) { return validated(read(type, text)); }

    // Hands back the Either unopened, so that tests can check a failure as well as a result.
    foundation::Either<RepositoryErrorPtr, ImportResult> execute(const ImportState &state, ImportProgressCallback progress = {})
    {
        const auto task = state.importType == ImportType::items ? importRepository->executeItemsImport(state, progress)
                                                                : importRepository->executeLabelsImport(state, progress);
        return await(task.run());
    }

    QStringList column(const QString &sql, const QVariantList &values = {})
    {
        QStringList result;
        for (const auto &row : await(database->getAll(sql, values)))
            result.append(row.at(0).toString());
        return result;
    }
    // The table name is joined into the SQL as it stands, because SQL cannot bind a name as a
    // value.
    int count(const QString &table) { return column(QStringLiteral("SELECT count(*) FROM ") + table).value(0).toInt(); }

    std::shared_ptr<const CsvImportParser> words;
    std::shared_ptr<foundation::SeededRandomSource> random = std::make_shared<foundation::SeededRandomSource>(7);
    std::shared_ptr<ImportRepositoryImpl> importRepository;
};

} // namespace testsupport
