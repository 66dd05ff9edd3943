/*
 * Checks the providers that derive the current organisation from the stored settings, and the flag
 * for a verified email address of the signed-in user. Settings go through the stored settings
 * record, while organisation and user rows come from one stream per id that the test feeds by
 * hand. Changes reach the providers through the event loop, so a test drains it or waits on a
 * condition between a change and its check. The organisation providers are overridden with
 * wrappers that count a build and then call the real code, which shows what a change recomputes
 * and what it leaves alone.
 */
#include "tovrik/application/services/organization_state_providers.h"
#include "tovrik/application/use_cases/account/account_use_case_providers.h"

#include "foundation/stream_controller.h"
#include "support/event_loop.h"
#include "tovrik/application/use_cases/organizations/organization_use_case_providers.h"
#include "tovrik/domain/repositories/user_repository.h"
#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/infrastructure/local_storage/local_settings_repository.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"
#include "tovrik/presentation/stored_settings.h"

#include <gtest/gtest.h>

#include <map>

using namespace tovrik;
using OrganizationValue = foundation::AsyncValue<std::optional<Organization>>;

namespace {

// Settled on "no organisation".
bool isNone(const OrganizationValue &value)
{
    // The value is an optional within an optional: the outer one tells whether there is data, the
    // inner one whether the data names an organisation. hasValue() has to come first, because the
    // outer one is dereferenced next.
    return !value.isLoading() && value.hasValue() && !value.valueOrNull()->has_value();
}

Organization organization(const QString &id, const QString &name)
{
    return Organization{.id = id, .name = name};
}

// The three organisation providers over real stored settings; the organisation rows come from a
// stream per id that the test feeds. Every build of the three is counted.
class OrganizationStateTest : public ::testing::Test {
protected:
    // Builds settings, overrides and container from one stored record. A test that calls it again
    // must call TearDown() in between, or the old container would still be running on settings
    // that are replaced here.
    void start(const LocalSettings &stored)
    {
        settings = std::make_unique<testsupport::StoredSettings>(stored);
        auto overrides = settings->overrides();
        // The stream for an id is created on first use, whether the provider asks for it or the
        // test feeds it first.
        overrides.push_back(watchOrganizationCallProvider.overrideWith([this](foundation::Ref &, const QString &id) {
            return rows[id].stream();
        }));
        overrides.push_back(currentOrganizationIdProvider.overrideWith([this](foundation::Ref &ref) {
            ++builds["id"];
            return currentOrganizationId(ref);
        }));
        overrides.push_back(hasValidOrganizationProvider.overrideWith([this](foundation::Ref &ref) {
            ++builds["valid"];
            return hasValidOrganization(ref);
        }));
        // This provider is a notifier class and not a function, so the counting is done by a
        // subclass that hands on to the base build().
        overrides.push_back(activeOrganizationProvider.overrideWith([this] {
            struct Counted : ActiveOrganizationNotifier {
                explicit Counted(int &count) : count(count) {}
                OrganizationValue build(foundation::Ref &ref) override
                {
                    ++count;
                    return ActiveOrganizationNotifier::build(ref);
                }
                int &count;
            };
            // The lookup creates the counter at zero, and the notifier keeps a reference to it.
            // That holds because a std::map does not move its elements when others are added.
            return std::make_unique<Counted>(builds["active"]);
        }));
        container = std::make_unique<foundation::ProviderContainer>(overrides);
        // Watched throughout, as the screens watch them.
        subscriptions.push_back(container->listen(currentOrganizationIdProvider, [](const QString &) {}));
        subscriptions.push_back(container->listen(hasValidOrganizationProvider, [](const bool &) {}));
        // Records every state it is given, in order, so a test can clear the list and then see
        // what one change led to.
        subscriptions.push_back(container->listen(activeOrganizationProvider, [this](const OrganizationValue &v) { active.append(v); }));
    }
    void TearDown() override
    {
        // The subscriptions go before the container that issued them.
        subscriptions.clear();
        container.reset();
    }

    // Stores a change of the settings and waits until the providers have seen it.
    void store(const std::function<LocalSettings(const LocalSettings &)> &change)
    {
        // The change is applied to the current record, so fields the caller doesn't name keep
        // their values.
        const LocalSettings next = change(settings->current());
        testsupport::await(container->read(localSettingsRepositoryProvider)->set(next));
        // A finished write doesn't mean that the providers have it yet, so this waits until the
        // settings provider holds the whole new record. The drain after it lets rebuilds that
        // follow from the change run as well.
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return container->read(localSettingsNProvider) == next; }));
        testsupport::drainEvents();
    }

    std::unique_ptr<testsupport::StoredSettings> settings;
    // Streams and counters are declared above the container, so they are destroyed after the
    // providers that use them.
    std::map<QString, foundation::StreamController<std::optional<Organization>>> rows;
    std::map<QString, int> builds;
    std::unique_ptr<foundation::ProviderContainer> container;
    std::vector<foundation::ProviderSubscription> subscriptions;
    QList<OrganizationValue> active;
};

// Without sync, no organisation is needed. With sync, a non-empty id is enough: the last case is
// valid although its row has not arrived. A missing id and an empty one both read as the empty
// string.
TEST_F(OrganizationStateTest, ValuesBySyncFlagAndCurrentOrganisation)
{
    struct Case {
        const char *name;
        bool syncEnabled;
        std::optional<QString> id;
        QString expectedId;
        bool valid;
    };
    const QList<Case> cases{
        {"local-only", false, std::nullopt, "", true},
        {"signed in without organisation", true, std::nullopt, "", false},
        {"signed in with an empty id", true, QString(""), "", false},
        {"organisation not synced yet", true, QString("o1"), "o1", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LocalSettings stored;
        stored.isSyncEnabled = c.syncEnabled;
        stored.currentOrganizationId = c.id;
        start(stored);
        EXPECT_EQ(container->read(currentOrganizationIdProvider), c.expectedId);
        EXPECT_EQ(container->read(hasValidOrganizationProvider), c.valid);
        const OrganizationValue value = container->read(activeOrganizationProvider);
        // Without an id the answer is there at once and no stream is fed. With one, the provider
        // stays loading until its stream speaks, and a row that doesn't exist then settles it on
        // none.
        if (c.expectedId.isEmpty()) {
            EXPECT_TRUE(isNone(value)) << "none at once";
        } else {
            EXPECT_TRUE(value.isLoading());
            rows[c.expectedId].add(std::nullopt);
            testsupport::drainEvents();
            EXPECT_TRUE(isNone(container->read(activeOrganizationProvider)));
        }
        // Ends this case so the next start() begins anew. The run after the last case finds
        // nothing left to release.
        TearDown();
    }
}

TEST_F(OrganizationStateTest, FollowsTheRowAndTheSwitchAndNothingElse)
{
    LocalSettings stored;
    stored.isSyncEnabled = true;
    stored.currentOrganizationId = QString("o1");
    start(stored);
    rows["o1"].add(std::nullopt);
    testsupport::drainEvents();

    // The row arrives by sync, then is renamed.
    rows["o1"].add(organization("o1", "Home"));
    testsupport::drainEvents();
    EXPECT_EQ(container->read(activeOrganizationProvider).valueOrNull()->value().name, "Home");
    rows["o1"].add(organization("o1", "Household"));
    testsupport::drainEvents();
    EXPECT_EQ(container->read(activeOrganizationProvider).valueOrNull()->value().name, "Household");

    // A theme write (and any other field) recomputes none of the three.
    const std::map<QString, int> before = builds;
    store([](const LocalSettings &s) { return s.copyWith({.themeMode = AppThemeMode::dark}); });
    store([](const LocalSettings &s) { return s.copyWith({.currentUserName = QString("Ann")}); });
    EXPECT_EQ(builds, before);

    // A switch passes through loading before the new organisation.
    active.clear();
    // The list was emptied just above, so whatever it holds afterwards comes from this switch. The
    // stream of o2 has not spoken yet, so the last state has to be loading and not the old
    // Household.
    store([](const LocalSettings &s) { return s.copyWith({.currentOrganizationId = QString("o2")}); });
    EXPECT_EQ(container->read(currentOrganizationIdProvider), "o2");
    ASSERT_FALSE(active.isEmpty());
    EXPECT_TRUE(active.last().isLoading());
    rows["o2"].add(organization("o2", "School"));
    testsupport::drainEvents();
    EXPECT_EQ(active.last().valueOrNull()->value().name, "School");

    // Turning sync off needs no organisation.
    store([](const LocalSettings &s) { return s.copyWith({.currentOrganizationId = std::optional<QString>(), .isSyncEnabled = false}); });
    EXPECT_TRUE(container->read(hasValidOrganizationProvider));

    // A failing stream is the notifier's error.
    store([](const LocalSettings &s) { return s.copyWith({.currentOrganizationId = QString("o3")}); });
    // Sync is still off from the step before, so this also shows that an id alone makes the
    // notifier follow that row's stream.
    rows["o3"].addError(std::make_exception_ptr(std::runtime_error("disk gone")));
    testsupport::drainEvents();
    EXPECT_TRUE(container->read(activeOrganizationProvider).hasError());
}

// Users as the test stores them, one stream per id.
class FakeUsers final : public UserRepository {
public:
    // Answers at once with no users; what the test checks comes through the streams.
    QFuture<QList<User>> getUsersByIds(const QStringList &) const override { return QtFuture::makeReadyFuture(QList<User>()); }
    foundation::Stream<std::optional<User>> watchUserById(const QString &id) const override { return users[id].stream(); }
    // Mutable because watchUserById() is const, yet asking for a new id adds its stream to the
    // map.
    mutable std::map<QString, foundation::StreamController<std::optional<User>>> users;
};

// The flag is true with nobody signed in, then follows the user's own: false for the first row of
// u1 and true for the second, which makes true, false, true.
TEST(CurrentUserEmailVerifiedTest, TrueWhileNobodyIsSignedInThenTheUsersFlag)
{
    testsupport::StoredSettings settings;
    auto users = std::make_shared<FakeUsers>();
    auto overrides = settings.overrides();
    overrides.push_back(userRepositoryProvider.overrideWithValue(users));
    foundation::ProviderContainer container(overrides);
    // Declared above the subscription, whose callback appends to it, so it outlives that callback.
    QList<bool> seen;
    const auto subscription = container.listen(isCurrentUserEmailVerifiedProvider, [&](const foundation::AsyncValue<bool> &v) {
        // Loading states are skipped, so the list holds settled flags only and the passage from
        // one user to another leaves no entry.
        if (auto flag = v.valueOrNull(); flag && !v.isLoading())
            seen.append(*flag);
    });
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !seen.isEmpty(); }));
    EXPECT_EQ(seen, QList<bool>{true});

    testsupport::await(container.read(localSettingsRepositoryProvider)->setCurrentUserId(QString("u1")));
    // Something listening to the stream of u1 shows that the new id has reached the provider; only
    // then is a user fed.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return users->users["u1"].hasListeners(); }));
    users->users["u1"].add(User{.id = "u1", .name = "Ann", .email = "ann@example.com", .emailVerified = false});
    testsupport::drainEvents();
    users->users["u1"].add(User{.id = "u1", .name = "Ann", .email = "ann@example.com", .emailVerified = true});
    testsupport::drainEvents();
    EXPECT_EQ(seen, (QList<bool>{true, false, true}));

    // The user of one id, for the member and history screens.
    const auto one = container.listen(watchUserByIdProvider("u1"), [](const foundation::AsyncValue<std::optional<User>> &) {});
    // The same stream feeds this provider as well, so one new row is enough to change the name it
    // gives.
    users->users["u1"].add(User{.id = "u1", .name = "Ann B", .email = "ann@example.com", .emailVerified = true});
    testsupport::drainEvents();
    EXPECT_EQ(container.read(watchUserByIdProvider("u1")).valueOrNull()->value().name, "Ann B");
}

} // namespace
