#include "register_fixture.h"

#include "tovrik/infrastructure/repositories/invitation_repository_impl.h"
#include "tovrik/infrastructure/repositories/member_repository_impl.h"
#include "tovrik/infrastructure/repositories/member_user_repository_impl.h"
#include "tovrik/infrastructure/repositories/organization_repository_impl.h"
#include "tovrik/infrastructure/repositories/user_repository_impl.h"

#include "foundation/fake_clock.h"

using namespace tovrik;
using namespace testsupport;
using foundation::DateTime;

namespace {

class AccountRepositoriesTest : public RegisterFixture {
protected:
    bool syncEnabled() const override { return true; }
    void SetUp() override
    {
        RegisterFixture::SetUp();
        sql("INSERT INTO organization (id, name, isDefault, doesVerification, createdAt, updatedAt) VALUES "
            "('o1', 'beta', NULL, NULL, NULL, NULL), ('o2', 'Zulu', 1, 1, '2026-01-01T00:00:00.000Z', '2026-01-02T00:00:00.000Z')");
        sql("INSERT INTO user (id, name, email, emailVerified, createdAt, updatedAt) VALUES "
            "('u1', 'Ann', 'ann@x', NULL, '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z')");
        sql("INSERT INTO member (id, organizationId, userId, role, createdAt) VALUES "
            "('m2', 'o1', 'u2', 'member', '2026-01-03T00:00:00.000Z'), ('m1', 'o1', 'u1', 'owner', '2026-01-02T01:00:00.000 +02:00')");
        sql("INSERT INTO invitation (id, organizationId, email, role, status, expiresAt, createdAt, inviterId) VALUES "
            "('i1', 'o1', 'a@x', NULL, 'expired', '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z', 'u1'), "
            "('i2', 'o1', 'b@x', 'admin', 'pending', '2026-02-01T00:00:00.000Z', '2026-01-05T00:00:00.000Z', 'u1')");
    }
};

TEST_F(AccountRepositoriesTest, OrganisationsMapDefaultsAndSortByName)
{
    auto clock = std::make_shared<foundation::FakeClock>(DateTime::fromUtcParts(2026, 6, 1));
    OrganizationRepositoryImpl organizationsRepo(database, logger, clock);
    const auto list = firstValue(organizationsRepo.watchOrganizations());
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].id, QString("o1")); // "beta" before "Zulu", whatever the case
    EXPECT_TRUE(list[1].isDefault);
    EXPECT_FALSE(list[0].isDefault);
    EXPECT_FALSE(list[0].doesVerification);
    EXPECT_EQ(list[0].createdAt, clock->now());
    EXPECT_EQ(list[0].updatedAt, clock->now());
    EXPECT_TRUE(testsupport::await(organizationsRepo.exists("o1")));
    EXPECT_FALSE(testsupport::await(organizationsRepo.exists("nope")));
    EXPECT_FALSE(firstValue(organizationsRepo.watchOrganizationById("nope")).has_value());
}

TEST_F(AccountRepositoriesTest, MembersJoinUsersAndInvitationsListEveryStatus)
{
    MemberRepositoryImpl members(database, logger);
    MemberUserRepositoryImpl memberUsers(database, logger);
    InvitationRepositoryImpl invitations(database, logger);
    UserRepositoryImpl users(database, logger);
    const auto memberList = firstValue(members.watchOrganizationMembers("o1"));
    ASSERT_EQ(memberList.size(), 2);
    EXPECT_EQ(memberList[0].id, QString("m1")); // 01:00 +02:00 is the earlier instant
    EXPECT_EQ(memberList[0].role, MemberRole::owner);
    const auto joined = firstValue(memberUsers.watchMemberUsers("o1"));
    ASSERT_EQ(joined.size(), 1); // u2 has no user row
    EXPECT_EQ(joined[0].name, QString("Ann"));
    EXPECT_FALSE(joined[0].emailVerified);
    EXPECT_FALSE(firstValue(memberUsers.watchMemberUser("o1", "u2")).has_value());
    EXPECT_TRUE(firstValue(memberUsers.watchMemberUser("o1", "u1")).has_value());
    const auto invitationList = firstValue(invitations.watchOrganizationInvitations("o1"));
    ASSERT_EQ(invitationList.size(), 2);
    EXPECT_EQ(invitationList[0].id, QString("i2"));
    EXPECT_EQ(invitationList[0].role, MemberRole::admin);
    EXPECT_EQ(invitationList[1].role, std::nullopt);
    EXPECT_EQ(invitationList[1].status, InvitationStatus::expired);
    EXPECT_TRUE(testsupport::await(users.getUsersByIds({})).isEmpty());
    EXPECT_EQ(testsupport::await(users.getUsersByIds({"u1", "u1", "zz"})).size(), 1);
}

TEST_F(AccountRepositoriesTest, SyncedWritesNeedTheOrganisationRow)
{
    auto organizationsRepo = std::make_shared<OrganizationRepositoryImpl>(database, logger);
    ItemsRepositoryImpl missing(database, "o9", organizationsRepo, hierarchy, false, logger, FtsHelpers(), "u1");
    auto existing = std::make_shared<ItemsRepositoryImpl>(database, "o1", organizationsRepo, hierarchy, false, logger, FtsHelpers(), "u1");
    const auto refused = testsupport::await(missing.createItem(item("x", "X", 1, "X1")).run());
    ASSERT_TRUE(refused.isLeft());
    EXPECT_TRUE(std::dynamic_pointer_cast<const OrganizationNotFoundError>(refused.left()));
    ASSERT_TRUE(testsupport::await(existing->createItem(item("x", "X", 1, "X1")).run()).isRight());
    EXPECT_EQ(firstValue(existing->watchItem("x"))->organizationId, QString("o1"));
}

} // namespace
