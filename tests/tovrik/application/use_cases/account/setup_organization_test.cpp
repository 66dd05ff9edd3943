#include "tovrik/application/use_cases/organizations/setup_organization_use_case.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/infrastructure/logging/logging_service_impl.h"
#include "tovrik/infrastructure/repositories/items_repository_impl.h"
#include "tovrik/infrastructure/repositories/label_hierarchy_repository_impl.h"
#include "tovrik/infrastructure/repositories/labels_repository_impl.h"
#include "tovrik/infrastructure/repositories/organization_repository_impl.h"

#include "support/backend/account_fixture.h"

using namespace tovrik;
using namespace testsupport;

namespace {

const QString kOrganization = QStringLiteral("org-42");

class SetupOrganization : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        openDatabase(true);
        backend.answer("POST", "/auth/organization/create",
                       ServerAnswer::json(200, {{"id", kOrganization.toStdString()},
                                                {"name", "My Home"},
                                                {"slug", "my-home"},
                                                {"createdAt", "2026-01-05T08:00:00.000Z"}}));
        const auto organizations = std::make_shared<OrganizationRepositoryImpl>(database, logger);
        const auto hierarchy = std::make_shared<LabelHierarchyRepositoryImpl>(database, kOrganization, false, logger);
        const UseCaseLogger useCaseLogger(std::make_shared<LoggingServiceImpl>(logger));
        useCase = std::make_shared<SetupOrganizationUseCase>(
            std::make_shared<CreateOrganizationApiUseCase>(repository),
            std::make_shared<SeedOrganizationLabels>(
                std::make_shared<LabelsRepositoryImpl>(database, kOrganization, organizations, false, logger), useCaseLogger),
            std::make_shared<SeedOrganizationItems>(
                std::make_shared<ItemsRepositoryImpl>(database, kOrganization, organizations, hierarchy, false, logger, FtsHelpers(), "u1"),
                useCaseLogger),
            organizations, delayer);
        translations = await(AppLocale(AppLocale::en).build());
    }

    foundation::Either<AuthErrorPtr, Organization> setUp(UsageType usageType)
    {
        return run(useCase->call(false, QStringLiteral("My Home"), SeedColorScheme{0xff2196f3, 0xff9e9e9e}, translations, usageType));
    }

    qint64 rowsOf(const QString &table) { return sql("SELECT count(*) FROM " + table + " WHERE organizationId = ?", {kOrganization}).at(0).at(0).toLongLong(); }

    std::shared_ptr<SetupOrganizationUseCase> useCase;
    TranslationsPtr translations;
};

} // namespace

TEST_F(SetupOrganization, CreatesWithTheSlugWaitsForTheRowThenSeedsLabelsAndItems)
{
    delayer->onWait = [this](int wait) {
        if (wait == 3)
            sql("INSERT INTO organization(id, name, slug, createdAt, updatedAt) VALUES (?, 'My Home', 'my-home', '2026', '2026')",
                {kOrganization});
    };
    const auto outcome = setUp(UsageType::home);
    ASSERT_TRUE(outcome.isRight());
    EXPECT_EQ(outcome.right().id, kOrganization);
    EXPECT_EQ(backend.requests().to("/auth/organization/create").at(0).body,
              QByteArray(R"({"name":"My Home","slug":"my-home","doesVerification":false})"));
    EXPECT_EQ(delayer->waits, QList<std::chrono::milliseconds>(3, SetupOrganizationUseCase::pollInterval));
    EXPECT_GT(rowsOf("labels"), 0);
    EXPECT_GT(rowsOf("items"), 0);

    const QString labels = "Seed organization org-42 with UsageType.home labels";
    const QString items = "Seed organization org-42 with UsageType.home items";
    QStringList runs;
    for (const QString &line : lines()) {
        if (line.contains("Seed organization"))
            runs << line;
    }
    EXPECT_EQ(runs, QStringList({"info: " + labels + " started", "info: " + labels + " succeeded", "info: " + items + " started",
                                 "info: " + items + " succeeded"}));
}

TEST_F(SetupOrganization, ARowThatNeverArrivesFailsAfterTenSecondsAndSeedsNothing)
{
    EXPECT_TRUE(failedWith<AuthUnexpectedError>(setUp(UsageType::school)));
    EXPECT_EQ(delayer->waits.size(), 50);
    EXPECT_EQ(rowsOf("labels"), 0);
}

TEST_F(SetupOrganization, AnEmptyUsageTypeNeitherWaitsNorSeeds)
{
    const auto outcome = setUp(UsageType::empty);
    ASSERT_TRUE(outcome.isRight());
    EXPECT_TRUE(delayer->waits.isEmpty());
    EXPECT_EQ(rowsOf("labels"), 0);
    EXPECT_EQ(rowsOf("items"), 0);
}

TEST_F(SetupOrganization, ABackendRefusalIsTheOutcome)
{
    backend.answer("POST", "/auth/organization/create",
                   ServerAnswer::json(400, {{"code", "YOU_HAVE_REACHED_THE_MAXIMUM_NUMBER_OF_ORGANIZATIONS"}}));
    EXPECT_TRUE(failedWith<MaxOrganizationsReachedError>(setUp(UsageType::home)));
    EXPECT_TRUE(delayer->waits.isEmpty());
}
