/*
 * Checks that the account, organisation and sync providers fit together when a container builds
 * them from a handful of fixed values. The fixture supplies the logger, settings, database,
 * network clients, restart hook and delayer as overrides, and everything else is built by the
 * providers under test. The tests read use cases from the container, sign out through it, follow
 * the connector's state and log lines, and ask the upload gate under different settings.
 * Asynchronous results need the event loop to turn, which the run, await and processEventsUntil
 * helpers do.
 */
#include "tovrik/application/use_cases/account/account_use_case_providers.h"
#include "tovrik/application/facades/logout_facade.h"
#include "tovrik/application/use_cases/organizations/organization_use_case_providers.h"
#include "tovrik/infrastructure/auth/auth_providers.h"
#include "tovrik/infrastructure/backend/backend_providers.h"
#include "tovrik/infrastructure/database/powersync/power_sync_providers.h"
#include "tovrik/infrastructure/database/powersync/sync_connection_providers.h"
#include "tovrik/infrastructure/local_storage/local_settings_providers.h"
#include "tovrik/infrastructure/logging/logging_providers.h"

#include "support/backend/account_fixture.h"

using namespace tovrik;
using namespace testsupport;

namespace {

class AccountProviders : public AccountFixture {
protected:
    void SetUp() override
    {
        // The base set-up and the database come first, because the overrides below take the
        // fixture's members as they are at that moment. An object created later would not reach
        // the container.
        AccountFixture::SetUp();
        openDatabase(false);
        // Settings are handed in as a value already read, so providers that depend on them need
        // not wait for a load. Later changes go through the repository, not through this snapshot.
        container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::ProviderOverride>{
            loggerProvider.overrideWithValue(logger),
            localSettingsServiceProvider.overrideWithValue(settingsService),
            localSettingsInitProvider.overrideWithValue(settingsService->getSettings()),
            powerSyncInstanceProvider.overrideWithValue(database),
            openapiClientProvider.overrideWithValue(openapi),
            cookieHttpClientProvider.overrideWithValue(http),
            uiRestartHookProvider.overrideWithValue(hook),
            delayerProvider.overrideWithValue(delayer),
        });
    }
    void TearDown() override
    {
        // The container goes first, since what it built still uses the database, clients and
        // logger that the base class takes down.
        container.reset();
        AccountFixture::TearDown();
    }

    // GoogleTest makes a new fixture object for each test, so the restart count starts afresh
    // every time. The test keeps this pointer to read the count after the container has used the
    // hook.
    std::shared_ptr<FakeRestartHook> hook = std::make_shared<FakeRestartHook>();
    std::unique_ptr<foundation::ProviderContainer> container;
};

TEST_F(AccountProviders, EveryAccountAndOrganisationUseCaseIsBuiltFromTheFixedValues)
{
    // Reading is what builds the object, so a dependency that cannot be resolved shows up at its
    // own line.
    EXPECT_TRUE(container->read(loginUseCaseProvider));
    EXPECT_TRUE(container->read(registerUseCaseProvider));
    EXPECT_TRUE(container->read(sendVerificationOtpUseCaseProvider));
    EXPECT_TRUE(container->read(verifyEmailOtpUseCaseProvider));
    EXPECT_TRUE(container->read(requestPasswordResetOtpUseCaseProvider));
    EXPECT_TRUE(container->read(resetPasswordOtpUseCaseProvider));
    EXPECT_TRUE(container->read(getSessionUseCaseProvider));
    EXPECT_TRUE(container->read(watchCurrentUserUseCaseProvider));
    EXPECT_TRUE(container->read(setupOrganizationProvider));
    EXPECT_TRUE(container->read(inviteMemberProvider));
    EXPECT_TRUE(container->read(updateMemberRoleProvider));
    EXPECT_TRUE(container->read(transferOwnershipApiProvider));
    EXPECT_TRUE(container->read(switchOrganizationProvider));
    // The auth manager and the connector live as long as the container: one of each.
    EXPECT_EQ(container->read(authManagerProvider), container->read(authManagerProvider));
    EXPECT_EQ(container->read(tovrikConnectorProvider), container->read(tovrikConnectorProvider));

    sql("INSERT INTO organization(id, name, slug, createdAt, updatedAt) VALUES ('o1', 'Home', 'home', '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z')");
    // Held in a variable so that the watch stays subscribed while the loop below polls it. The
    // callback is empty because the test reads the state itself.
    const auto subscription = container->listen(watchOrganizationsCallProvider, [](const foundation::AsyncValue<QList<Organization>> &) {});
    EXPECT_TRUE(processEventsUntil([&] {
        // There is no value until the first query answers, so the optional is tested before the
        // size and the name.
        const auto organizations = container->read(watchOrganizationsCallProvider).valueOrNull();
        return organizations && organizations->size() == 1 && organizations->at(0).name == QStringLiteral("Home");
    }));
}

TEST_F(AccountProviders, SigningOutThroughTheContainerRestartsTheInterfaceOnce)
{
    // The server's answer has to be in place before the sign-out call asks for it.
    backend.answer("POST", "/auth/sign-out", ServerAnswer::json(200, {{"success", true}}));
    // Signs a user in first; otherwise the check for a signed-out connector below would hold
    // without the logout doing anything.
    container->read(tovrikConnectorProvider)->setUserId("u1");
    const auto outcome = run(container->read(logoutUseCaseProvider)->call());
    ASSERT_TRUE(outcome.isRight());
    EXPECT_EQ(hook->restarts, 1);
    EXPECT_FALSE(container->read(tovrikConnectorProvider)->isAuthenticated());

    // With the interface no longer mounted, logout must still succeed but must not restart it, so
    // the count stays at 1.
    hook->mounted = false;
    ASSERT_TRUE(run(container->read(logoutUseCaseProvider)->call()).isRight());
    EXPECT_EQ(hook->restarts, 1);
}

TEST_F(AccountProviders, TheConnectorKeepsWhoIsSignedInAndForgetsIt)
{
    // Cleared before the connector is first read, because the expected list starts with the lines
    // written while it is being built and wired.
    logger->clearHistory();
    const TovrikConnectorPtr connector = container->read(tovrikConnectorProvider);
    EXPECT_FALSE(connector->isAuthenticated());
    connector->setUserId("u1");
    connector->setSessionOrgId(QStringLiteral("o1"));
    EXPECT_TRUE(connector->isAuthenticated());
    connector->clearCredentials();
    EXPECT_FALSE(connector->isAuthenticated());
    // Both optionals must be empty: the || is true as soon as one of them still holds a value.
    EXPECT_FALSE(connector->userId() || connector->sessionOrgId());

    EXPECT_EQ(linesStartingWith("TovrikConnector"),
              QStringList({"debug: TovrikConnector: logger set", "debug: TovrikConnector: canUpload callback set",
                           "info: TovrikConnector.setUserId(u1)",
                           "info: TovrikConnector.setSessionOrgId(o1)", "info: TovrikConnector.clearCredentials()"}));
    QStringList channel;
    // The connector's own channel is a separate record from the logger. It notes the user id and
    // the clearing, but the organisation id appears in the logger lines only.
    for (const auto &record : connector->channel()->history())
        channel << record.message;
    EXPECT_EQ(channel, QStringList({"User ID set: u1", "Credentials cleared"}));
}

TEST_F(AccountProviders, UploadsWaitForAnOrganisationOnlyWhileSyncIsOn)
{
    const LocalSettingsRepositoryPtr settings = container->read(localSettingsRepositoryProvider);
    // The gate is made once and asked again after each change below, so it has to look at the
    // settings when called and not when created.
    const auto gate = uploadGateOf(settings);
    struct Case {
        bool syncEnabled;
        std::optional<QString> organization;
        bool allowed;
    };
    // With sync off, uploads are allowed even without an organisation. With sync on, an empty id
    // counts the same as none, and only "o1" opens the gate.
    for (const Case &c : {Case{false, std::nullopt, true}, Case{true, std::nullopt, false}, Case{true, QString(""), false},
                          Case{true, QString("o1"), true}}) {
        // Both settings are awaited before the gate is asked, so that it sees the finished
        // combination and not half of it.
        await(settings->setSyncEnabled(c.syncEnabled));
        await(settings->update([&](const LocalSettings &s) { return s.copyWith({.currentOrganizationId = c.organization}); }));
        EXPECT_EQ(await(gate()), c.allowed) << c.syncEnabled << c.organization.value_or("none").toStdString();
    }
}

} // namespace
