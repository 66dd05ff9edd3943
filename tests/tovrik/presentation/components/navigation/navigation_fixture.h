#pragma once

#include "tovrik/application/use_cases/changelog/changelog_use_case_providers.h"
#include "tovrik/domain/changelog/changelog_with_related_data.h"
#include "tovrik/application/facades/logout_facade.h"
#include "tovrik/application/use_cases/account/account_use_case_providers.h"
#include "tovrik/domain/entities/organization.h"
#include "tovrik/presentation/fake_auth_api_repository.h"
#include "tovrik/application/services/organization_state_providers.h"
#include "tovrik/presentation/app_texts.h"
#include "tovrik/presentation/stored_settings.h"

#include "support/screen/screen_test.h"

#include <QPromise>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

namespace navigationtest {

// Who uses the application, as far as the navigation asks.
enum class Account { localOnly, signedInWithoutOrganization, signedInWithOrganization };
// What is known of the signed-in user's e-mail.
enum class Verification { verified, unverified, loading };

using OrganizationValue = foundation::AsyncValue<std::optional<tovrik::Organization>>;

// The current organisation's record, fixed.
class FixedOrganization : public tovrik::ActiveOrganizationNotifier {
public:
    explicit FixedOrganization(OrganizationValue value) : m_value(std::move(value)) {}
    OrganizationValue build(foundation::Ref &) override { return m_value; }

private:
    OrganizationValue m_value;
};

// The local side of signing out: `pending` queued edits stay after the upload attempt, and the
// server refused `refused` on the way.
class PendingChangesAuthManager final : public tovrik::AuthManager {
public:
    QFuture<void> onLogin() override { return QtFuture::makeReadyFuture(); }
    QFuture<void> onRegistration() override { return QtFuture::makeReadyFuture(); }
    QFuture<void> onLogout() override
    {
        ++logouts;
        return QtFuture::makeReadyFuture();
    }
    QFuture<tovrik::UnsentChanges> uploadPendingChanges() override
    {
        ++uploadAttempts;
        if (!holdUploads)
            return QtFuture::makeReadyFuture(tovrik::UnsentChanges{pending, refused});
        held.push_back(std::make_shared<QPromise<tovrik::UnsentChanges>>());
        held.back()->start();
        return held.back()->future();
    }
    // Answers the held uploads.
    void letGo()
    {
        for (const auto &promise : std::exchange(held, {})) {
            promise->addResult(tovrik::UnsentChanges{pending, refused});
            promise->finish();
        }
    }

    qint64 pending = 0;
    QList<tovrik::RefusedChanges> refused;
    // Uploads answer only when let go.
    bool holdUploads = false;
    std::vector<std::shared_ptr<QPromise<tovrik::UnsentChanges>>> held;
    int uploadAttempts = 0;
    int logouts = 0;
};

inline tovrik::Session storedSession()
{
    return tovrik::Session{.id = QStringLiteral("session-1"), .expiresAt = {}, .token = QString(), .userId = QStringLiteral("user-1"),
                           .activeOrganizationId = std::nullopt, .ipAddress = std::nullopt, .userAgent = std::nullopt,
                           .createdAt = {}, .updatedAt = {}};
}

inline tovrik::LocalSettings settingsFor(Account account, bool withEmail = true)
{
    tovrik::LocalSettings s;
    if (account == Account::localOnly)
        return s;
    s.isSyncEnabled = true;
    s.session = storedSession();
    s.currentUserId = QStringLiteral("user-1");
    if (withEmail)
        s.currentUserEmail = QStringLiteral("ada@example.org");
    if (account == Account::signedInWithOrganization)
        s.currentOrganizationId = QStringLiteral("org-1");
    return s;
}

// A screen test over stored settings of one account state, with the organisation, the e-mail
// answer and the sign-out faked.
class NavigationTest : public testsupport::ScreenTest {
protected:
    void start(Account account, Verification verification = Verification::verified, bool withEmail = true)
    {
        settings = std::make_unique<testsupport::StoredSettings>(settingsFor(account, withEmail));
        auto overrides = settings->overrides();
        const OrganizationValue organization =
            account == Account::signedInWithOrganization
                ? OrganizationValue::data(tovrik::Organization{.id = QStringLiteral("org-1"), .name = QStringLiteral("Workshop Brno")})
                : OrganizationValue::data(std::nullopt);
        overrides.push_back(tovrik::activeOrganizationProvider.overrideWith([organization] { return std::make_unique<FixedOrganization>(organization); }));
        overrides.push_back(tovrik::isCurrentUserEmailVerifiedProvider.overrideWithValue(
            verification == Verification::loading ? foundation::AsyncValue<bool>::loading()
                                                  : foundation::AsyncValue<bool>::data(verification == Verification::verified)));
        overrides.push_back(tovrik::logoutUseCaseProvider.overrideWith([this](foundation::Ref &) {
            return std::make_shared<const tovrik::LogoutFacade>(auth, authManager, nullptr, nullptr);
        }));
        // The organisation history opened from the menus: no entries.
        overrides.push_back(tovrik::watchOrganizationChangelogCallProvider.overrideWith([](foundation::Ref &, const tovrik::OrganizationChangelogQuery &) {
            return foundation::Stream<QList<tovrik::ChangelogWithRelatedData>>::value({});
        }));
        overrideProviders(std::move(overrides));
        setTexts(testsupport::appTexts());
        host().setMargins(0);
    }

    std::unique_ptr<testsupport::StoredSettings> settings;
    std::shared_ptr<testsupport::FakeAuthApiRepository> auth = std::make_shared<testsupport::FakeAuthApiRepository>();
    std::shared_ptr<PendingChangesAuthManager> authManager = std::make_shared<PendingChangesAuthManager>();
};

} // namespace navigationtest
