/*
 * Exercises the whole organisation set-up: the create request, the wait for the organisation's row
 * in the local database, and the seeding of labels and then items. The row is inserted by the
 * tests themselves, at a chosen wait or not at all, which decides between success and time-out.
 * The delayer records the waits, so tests count them instead of measuring time. A failure after
 * creation carries the created organisation, and passing it back in resumes without a second
 * create request.
 */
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

// The id is shared by the scripted create answer and the repositories, so seeded rows belong to
// the organisation the backend reports.
const QString kOrganization = QStringLiteral("org-42");

class SetupOrganization : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        openDatabase(true);
        // The default answer for each test; a test that needs a refusal scripts the same path
        // again.
        backend.answer("POST", "/auth/organization/create",
                       ServerAnswer::json(200, {{"id", kOrganization.toStdString()},
                                                {"name", "My Home"},
                                                {"slug", "my-home"},
                                                {"createdAt", "2026-01-05T08:00:00.000Z"}}));
        const auto organizations = std::make_shared<OrganizationRepositoryImpl>(database, logger);
        const auto hierarchy = std::make_shared<LabelHierarchyRepositoryImpl>(database, kOrganization, false, logger);
        const UseCaseLogger useCaseLogger(std::make_shared<LoggingServiceImpl>(logger));
        useCase = std::make_shared<SetupOrganizationUseCase>(
            std::make_shared<CreateOrganizationApiUseCase>(repository), std::make_shared<UpdateOrganizationApiUseCase>(repository),
            std::make_shared<SeedOrganizationLabels>(
                std::make_shared<LabelsRepositoryImpl>(database, kOrganization, organizations, false, logger), useCaseLogger),
            std::make_shared<SeedOrganizationItems>(
                std::make_shared<ItemsRepositoryImpl>(database, kOrganization, organizations, hierarchy, false, logger, FtsHelpers(), "u1"),
                useCaseLogger),
            organizations, delayer);
        translations = await(AppLocale(AppLocale::en).build());
    }

    // Runs the use case with fixed values apart from the usage type. Passing an organisation as
    // created makes the call a repeat that continues with it; without one, a new organisation is
    // requested.
    foundation::Either<AuthErrorPtr, Organization> setUp(UsageType usageType, const std::optional<Organization> &created = std::nullopt)
    {
        return run(useCase->call(false, QStringLiteral("My Home"), SeedColorScheme{0xff2196f3, 0xff9e9e9e}, translations, usageType,
                                 created));
    }
    // Plays the part of sync by putting the organisation's row into the local database.
    void storeOrganizationRow()
    {
        sql("INSERT INTO organization(id, name, slug, createdAt, updatedAt) VALUES (?, 'My Home', 'my-home', '2026', '2026')",
            {kOrganization});
    }

    // Counts only this organisation's rows. The table name is joined into the SQL, as it cannot be
    // bound, and must be a fixed name from the tests.
    qint64 rowsOf(const QString &table) { return sql("SELECT count(*) FROM " + table + " WHERE organizationId = ?", {kOrganization}).at(0).at(0).toLongLong(); }

    std::shared_ptr<SetupOrganizationUseCase> useCase;
    TranslationsPtr translations;
};

TEST_F(SetupOrganization, CreatesWithTheSlugWaitsForTheRowThenSeedsLabelsAndItems)
{
    // Called on each wait; the row appears during the third, so the check that follows finds it
    // and polling ends after exactly 3 waits.
    delayer->onWait = [this](int wait) {
        if (wait == 3)
            storeOrganizationRow();
    };
    const auto outcome = setUp(UsageType::home);
    ASSERT_TRUE(outcome.isRight());
    EXPECT_EQ(outcome.right().id, kOrganization);
    // The name "My Home" is sent with the slug "my-home", and the body is compared byte for byte.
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
    // The order shows that label seeding finishes before item seeding starts, which items need in
    // order to link to labels.
    EXPECT_EQ(runs, QStringList({"info: " + labels + " started", "info: " + labels + " succeeded", "info: " + items + " started",
                                 "info: " + items + " succeeded"}));
}

TEST_F(SetupOrganization, ARowThatNeverArrivesFailsAfterTenSecondsAndSeedsNothing)
{
    const auto outcome = setUp(UsageType::school);
    ASSERT_TRUE(outcome.isLeft());
    // The cast yields null if the error is of another type, so the assertion below must come
    // before it is used.
    const auto *incomplete = dynamic_cast<const IncompleteOrganizationSetupError *>(outcome.left().get());
    ASSERT_NE(incomplete, nullptr);
    EXPECT_TRUE(isAuthError<AuthUnexpectedError>(incomplete->cause()));
    EXPECT_EQ(incomplete->created().id, kOrganization);
    // The wrapper takes its text from the cause, not from its own type.
    EXPECT_EQ(incomplete->toString(), QStringLiteral("AuthUnexpectedError"));
    // Polling gives up after 50 waits without the row.
    EXPECT_EQ(delayer->waits.size(), 50);
    EXPECT_EQ(rowsOf("labels"), 0);
}

// A repeat hands back the organisation the backend created: no second create request (which would
// make a duplicate or meet its own slug as taken), and the template seeded once.
TEST_F(SetupOrganization, ARepeatAfterATimeOutTakesTheCreatedOrganizationBackAndSeedsOnce)
{
    const auto first = setUp(UsageType::home);
    ASSERT_TRUE(first.isLeft());
    // The organisation is recovered from the error itself, as a caller would do before repeating.
    // Casting to a reference throws if the error has another type.
    const Organization created = dynamic_cast<const IncompleteOrganizationSetupError &>(*first.left()).created();
    // The row arrives only after the time-out, so the repeat can go on to seeding.
    storeOrganizationRow();

    ASSERT_TRUE(setUp(UsageType::home, created).isRight());
    EXPECT_EQ(backend.requests().count(QStringLiteral("/auth/organization/create")), 1);
    // These counts are the baseline for the second repeat below.
    const qint64 labels = rowsOf("labels");
    const qint64 items = rowsOf("items");
    EXPECT_GT(labels, 0);
    EXPECT_GT(items, 0);

    // Labels stored by an earlier run stay as they are; only the missing items are seeded, linked
    // to the stored labels.
    sql("DELETE FROM items WHERE organizationId = ?", {kOrganization});
    ASSERT_TRUE(setUp(UsageType::home, created).isRight());
    EXPECT_EQ(rowsOf("labels"), labels);
    // The same number as before the deletion: the items are seeded again in full, while the
    // unchanged label count shows that no label was doubled.
    EXPECT_EQ(rowsOf("items"), items);
    // Matches items to labels through locationId, so a result above zero needs at least one new
    // item that points to a stored label.
    EXPECT_GT(sql("SELECT count(*) FROM items i JOIN labels l ON l.id = i.locationId WHERE i.organizationId = ?", {kOrganization})
                  .at(0).at(0).toLongLong(), 0);
    EXPECT_EQ(backend.requests().count(QStringLiteral("/auth/organization/create")), 1);
}

// No organisation row is stored here, yet the call succeeds, because without a template to seed
// there is nothing to wait for.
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
    // Replaces the answer scripted in SetUp for the same path.
    backend.answer("POST", "/auth/organization/create",
                   ServerAnswer::json(400, {{"code", "YOU_HAVE_REACHED_THE_MAXIMUM_NUMBER_OF_ORGANIZATIONS"}}));
    EXPECT_TRUE(failedWith<MaxOrganizationsReachedError>(setUp(UsageType::home)));
    // The refusal ends the set-up before the polling for the row begins.
    EXPECT_TRUE(delayer->waits.isEmpty());
}

} // namespace
