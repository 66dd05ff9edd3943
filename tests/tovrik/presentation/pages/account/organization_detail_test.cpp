// The organisation detail, the member actions and the accept-invitation sheet, over the real use
// cases and a scripted gateway (or the loopback backend for refusals).

#include "account_screens_fixture.h"

#include "support/backend/fake_backend.h"
#include "tovrik/application/use_cases/organizations/organization_use_case_providers.h"
#include "tovrik/domain/errors/auth_error.h"
#include "tovrik/infrastructure/auth/auth_api_repository_impl.h"
#include "tovrik/infrastructure/backend/client/openapi.h"
#include "tovrik/infrastructure/backend/http/cookie_http_client.h"
#include "tovrik/infrastructure/local_storage/local_settings_repository_impl.h"
#include "tovrik/infrastructure/local_storage/local_settings_providers.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"
#include "tovrik/presentation/dialogs/sheets/actions/organization_sheet_actions.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik/presentation/components/history/changelog_card.h"
#include "tovrik/presentation/dialogs/sheets/pages/organization/member_actions_sheet_page.h"
#include "tovrik/presentation/pages/organization/organization_detail_page_body.h"
#include "tovrik/presentation/pages/organization/organization_detail_opener.h"
#include "tovrik/presentation/pages/organization/organization_detail_pages.h"
#include "tovrik/presentation/providers/item_creation_state_notifier.h"
#include "tovrik/presentation/providers/member_action_sheet_state.h"
#include "tovrik_ui/components/bottom_sheet/c_bottom_sheet_header.h"
#include "tovrik_ui/components/core/c_selectable_surface.h"
#include "tovrik_ui/components/dialogs/c_dialog.h"
#include "tovrik_ui/components/extra/c_status_chip.h"
#include "tovrik_ui/components/inputs/c_label.h"
#include "tovrik_ui/components/text/icon_text_row.h"
#include "tovrik_ui/components/tiles/c_icon_tile.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QTemporaryDir>

using namespace tovrik;
using namespace tovrik_ui;
using accounttest::AccountScreenTest;

namespace {

// Checks the organisation detail and the history opened from it, by clicking through mounted
// widgets and reading texts, flash bars and gateway requests. The fixture overrides four stream
// providers with values from its own organisation, member and invitation lists. A test therefore
// changes those lists first and then calls mountBody(), which invalidates the providers and builds
// a new body. The second fixture adds database rows for two organisations and makes the other one
// current, to show that the history keeps to the organisation it was opened for. Times are fixed,
// so ages and expiry come out the same on each run.
constexpr int sheetMs = 700;
const QString orgId = QStringLiteral("org-1");
const QString me = QStringLiteral("u-me");

// Every member is created on 1 December at 10:00, so with the clock at 16 December 10:00 each age
// reads 15 days. A missing name makes the row fall back to the email address.
MemberUser memberOf(const char *id, const char *userId, MemberRole role, std::optional<QString> name, const char *email)
{
    MemberUser m;
    m.id = QString::fromLatin1(id);
    m.organizationId = orgId;
    m.userId = QString::fromLatin1(userId);
    m.role = role;
    m.createdAt = foundation::DateTime::fromUtcParts(2026, 12, 1, 10);
    m.name = std::move(name);
    m.email = QString::fromLatin1(email);
    return m;
}

class OrganizationDetailTest : public AccountScreenTest {
protected:
    // The argument is evaluated before this class's own lists are constructed. streams() may
    // therefore capture the fixture but must not read a list until a provider runs.
    OrganizationDetailTest() : AccountScreenTest(streams())
    {
        // The date lies between the two expiry dates below: 8 December has passed, 30 December is
        // still ahead.
        clock->set(foundation::DateTime::fromUtcParts(2026, 12, 16, 10));
        organization.id = orgId;
        organization.name = QStringLiteral("Storage Room");
        organization.doesVerification = true;
        // The current user sits at index 1. setMyRole() puts the row back there, and the transfer
        // test picks members by index.
        members = {memberOf("m-1", "u-owner", MemberRole::owner, QStringLiteral("Olga Owner"), "olga@example.com"),
                   memberOf("m-2", "u-me", MemberRole::admin, QStringLiteral("Adam Admin"), "adam@example.com"),
                   memberOf("m-3", "u-mem", MemberRole::member, std::nullopt, "mia@example.com")};
        Invitation pending;
        pending.id = QStringLiteral("i-1");
        pending.organizationId = orgId;
        pending.email = QStringLiteral("late@example.com");
        pending.role = MemberRole::member;
        // Both invitations are stored as pending, so an "expired" chip can come from the expiry
        // date alone.
        pending.status = InvitationStatus::pending;
        pending.createdAt = foundation::DateTime::fromUtcParts(2026, 12, 1, 10);
        pending.expiresAt = foundation::DateTime::fromUtcParts(2026, 12, 8, 10);
        // Copied after the shared fields are set, so the two differ just in id, address, role and
        // expiry.
        Invitation open = pending;
        open.id = QStringLiteral("i-2");
        open.email = QStringLiteral("new@example.com");
        open.role = std::nullopt;
        open.expiresAt = foundation::DateTime::fromUtcParts(2026, 12, 30, 10);
        // The passed invitation comes last, which lets the row checks cover the height of the last
        // row.
        invitations = {open, pending};
        // The lambda is called on the spot to build the value. Waiting for the update makes sure
        // the current user is stored before a body is mounted, as the "(You)" mark and the role
        // depend on it.
        testsupport::await(reg.settings.service->updateSettings([] {
            LocalSettings s = WithAccountRegister::onboarded();
            s.currentUserId = QStringLiteral("u-me");
            return s;
        }()));
    }

    // Each override reads the fixture's data when its provider is built and emits it as one value.
    // A later change to a list is therefore not seen until the provider is invalidated.
    std::vector<foundation::ProviderOverride> streams()
    {
        return {
            watchOrganizationsCallProvider.overrideWith([this](foundation::Ref &) { return foundation::Stream<QList<Organization>>::value({organization}); }),
            memberUsersStreamProvider.overrideWith([this](foundation::Ref &, const QString &) { return foundation::Stream<QList<MemberUser>>::value(members); }),
            memberUserStreamProvider.overrideWith([this](foundation::Ref &, const QPair<QString, QString> &key) {
                // The key is a pair of organisation and user, of which the user is compared.
                // Without a match the stream still emits, with an empty value, which stands for a
                // user who has no membership row.
                std::optional<MemberUser> found;
                for (const MemberUser &m : members)
                    if (m.userId == key.second)
                        found = m;
                return foundation::Stream<std::optional<MemberUser>>::value(found);
            }),
            organizationInvitationsStreamProvider.overrideWith(
                [this](foundation::Ref &, const QString &) { return foundation::Stream<QList<Invitation>>::value(invitations); }),
        };
    }

    // Removes the row before adding it again, so repeated calls leave no duplicates. An empty role
    // leaves the user out, which brings the default list from three members to two. Inserting at
    // index 1 needs at least one other member in the list.
    void setMyRole(std::optional<MemberRole> role)
    {
        members.removeIf([](const MemberUser &m) { return m.userId == me; });
        if (role)
            members.insert(1, memberOf("m-2", "u-me", *role, QStringLiteral("Adam Admin"), "adam@example.com"));
    }
    // Change the lists, the role and the default flag before calling this. It deletes the body of
    // an earlier call, so a pointer kept from that call must be replaced by the new result.
    OrganizationDetailPageBody *mountBody(int width = 420)
    {
        // The streams start again from the test's lists.
        container().invalidate(watchOrganizationsCallProvider);
        container().invalidate(memberUsersStreamProvider(orgId));
        // Family providers are invalidated by key. Only the entry of the current user is renewed
        // here, so a test that needs the single-user stream of someone else has to invalidate that
        // one too.
        container().invalidate(memberUserStreamProvider(qMakePair(orgId, me)));
        container().invalidate(organizationInvitationsStreamProvider(orgId));
        // One body at a time: an earlier one would answer the finds and stand in the screenshots.
        qDeleteAll(host().findChildren<OrganizationDetailPageBody *>());
        // As high as it needs, as in the page's scroll area: a shorter window would squeeze the rows.
        auto *body = mount(new OrganizationDetailPageBody(orgId), width);
        advance(100);
        return body;
    }
    // Searches the window, so it reaches the mounted body as well as open sheets. Where both could
    // match, tests search from the sheet instead.
    template <typename T = QWidget>
    T *find(const QString &name = {})
    {
        return window()->findChild<T *>(name);
    }
    // A missing widget and a hidden one both count as not shown, so a section may be left out or
    // just hidden. Visibility is taken relative to the window, which makes a hidden parent hide
    // its children here too.
    bool shown(const QString &name)
    {
        QWidget *w = find(name);
        return w && w->isVisibleTo(window());
    }
    // The title is left out when it is empty: "Invitation sent" stands alone, while an error reads
    // "Error | " and then its content. No bar gives an empty string.
    QString barText()
    {
        const auto bars = flashBars();
        if (bars.isEmpty())
            return {};
        const QString title = bars.last()->titleText();
        return title.isEmpty() ? bars.last()->contentText() : title + QStringLiteral(" | ") + bars.last()->contentText();
    }
    void clickOn(QWidget *w)
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        settle();
    }
    SheetConfirmButton *confirmButton() { return find<SheetConfirmButton>(QStringLiteral("sheetConfirm")); }

    // These three members are the source of the overridden streams; changing one has no effect on
    // a body that is already mounted.
    Organization organization;
    QList<MemberUser> members;
    QList<Invitation> invitations;
};

TEST_F(OrganizationDetailTest, SectionsFollowTheRoleAndTheDefaultOrganization)
{
    struct Case {
        const char *name;
        // Empty when the current user has no membership row in the organisation.
        std::optional<MemberRole> role;
        bool isDefault;
        bool ownerSettings, onlyOwnerInfo, invitePart;
    };
    // The last row is an owner of the default organisation: the default flag outweighs the role
    // and takes away the owner settings and the invitations.
    const Case cases[] = {
        {"owner", MemberRole::owner, false, true, false, true},
        {"admin", MemberRole::admin, false, false, true, true},
        {"member", MemberRole::member, false, false, true, false},
        {"no member row", std::nullopt, false, false, false, false},
        {"default", MemberRole::owner, true, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setMyRole(c.role);
        // Assigned for each case, so a flag set by one case cannot leak into the next.
        organization.isDefault = c.isDefault;
        mountBody();
        EXPECT_EQ(shown("ownerSettings"), c.ownerSettings);
        EXPECT_EQ(shown("onlyOwnerInfo"), c.onlyOwnerInfo);
        EXPECT_EQ(shown("invitePart"), c.invitePart);
        EXPECT_TRUE(shown("showHistory"));
        // The label is counted from the member list: without the current user's row two remain.
        // The stored text is passed through textOf() to get the string that is displayed.
        EXPECT_EQ(find<CLabel>("membersLabel")->textOf(find<CLabel>("membersLabel")->text()), c.role ? "Members (3)" : "Members (2)");
    }
}

TEST_F(OrganizationDetailTest, RowsShowNamesRolesAndAPassedInvitationAsExpired)
{
    setMyRole(MemberRole::owner);
    mountBody();
    // The mark is added for u-me, the user stored in the settings, and not for a role.
    EXPECT_EQ(find<COptionTile>("member:m-2")->title(), "Adam Admin (You)");
    EXPECT_EQ(find<COptionTile>("member:m-3")->title(), "mia@example.com");
    EXPECT_EQ(find<CLabel>("invitesLabel")->textOf(find<CLabel>("invitesLabel")->text()), "Invites (2)");
    EXPECT_NE(find<CStatusChip>("status:expired"), nullptr);
    // Searching inside the row ties the chip to its invitation; the check before would also pass
    // if the wrong row were expired.
    EXPECT_NE(find("invitation:i-1")->findChild<CStatusChip *>("status:expired"), nullptr);
    EXPECT_NE(find("invitation:i-2")->findChild<CStatusChip *>("status:pending"), nullptr);
    shots("organization-detail-owner");

    // The role of an invitation in bold within its subtitle; an invitation without one shows its
    // age alone. Each row is as tall as its lines, the last one too, 16 under its subtitle.
    const auto runsOf = [this](const char *row) { return find<COptionTile>(row)->subtitleSpanBlock().runs(); };
    const QList<TextSpan::Run> withRole = runsOf("invitation:i-1");
    // Fatal, because the runs are indexed right after it.
    ASSERT_EQ(withRole.size(), 4);
    EXPECT_EQ(withRole[1].text, "Member");
    EXPECT_EQ(withRole[1].style.weight, 700);
    EXPECT_EQ(withRole[0].style.weight, 400);
    EXPECT_EQ(find<COptionTile>("invitation:i-1")->subtitleSpanBlock().plainText(), "For role: Member • 15 days ago");
    EXPECT_EQ(find<COptionTile>("invitation:i-2")->subtitleSpanBlock().plainText(), "15 days ago");
    for (const char *name : {"invitation:i-2", "invitation:i-1"}) {
        auto *row = find<COptionTile>(name);
        // The height must be what the row needs at its width, so it is neither squeezed nor
        // stretched to fill spare room.
        EXPECT_EQ(row->height(), row->heightForWidth(row->width())) << name;
        EXPECT_EQ(row->subtitleSpanRect().bottom() + 16, row->height()) << name;
    }

    // Czech texts: the ages read Czech too.
    setTexts(czechTexts());
    // Changing the texts must reach the mounted rows, since the body is not built again here. The
    // same 15 days now read in Czech.
    EXPECT_EQ(find<COptionTile>("member:m-1")->subtitleBlock().plainText(), "olga@example.com • před 15 dny");
    EXPECT_EQ(find<COptionTile>("invitation:i-1")->subtitleSpanBlock().plainText(), "Pro roli: Člen • před 15 dny");
    setTexts(testsupport::appTexts());
}

TEST_F(OrganizationDetailTest, ScreenshotsForEachRole)
{
    setMyRole(MemberRole::admin);
    mountBody();
    shoot("organization-detail-admin");
    setMyRole(MemberRole::member);
    mountBody();
    shoot("organization-detail-member");
    setMyRole(MemberRole::owner);
    // Set last, because setMyRole() does not clear the flag and it would otherwise carry over into
    // the shots for the roles.
    organization.isDefault = true;
    mountBody();
    shoot("organization-detail-default");
}

TEST_F(OrganizationDetailTest, AMemberTapNeedsAManagingRole)
{
    setMyRole(MemberRole::member);
    mountBody();
    // A member without a managing role gets a message at the tap, and no sheet is opened at all.
    clickOn(find("member:m-1"));
    EXPECT_EQ(barText(), "You don't have permission to edit this member");
    EXPECT_EQ(find<PagedModalSheet>(), nullptr);

    // An admin tapping the owner gets the sheet, which offers nothing.
    setMyRole(MemberRole::admin);
    mountBody();
    // The tapped row is the owner. An admin passes the check at the tap, so the refusal has to
    // come from the sheet itself.
    clickOn(find("member:m-1"));
    advance(sheetMs);
    ASSERT_NE(find("memberActionsRefusal"), nullptr);
    EXPECT_EQ(find("memberActionChoices"), nullptr);
    // Nothing can be chosen here, so the button has to stay disabled with its neutral label.
    EXPECT_FALSE(confirmButton()->isEnabledFlag());
    EXPECT_EQ(confirmButton()->button()->labelText(), "Confirm");
    shoot("member-actions-refused");
}

TEST_F(OrganizationDetailTest, InvitingSendsTheTrimmedAddressAndKeepsTheRole)
{
    setMyRole(MemberRole::admin);
    auto *body = mountBody();
    // An untouched, empty field sends nothing, unlike the blanks typed near the end of this test.
    press(body->inviteButton());
    EXPECT_TRUE(api->requests().isEmpty());

    body->pickInviteRole();
    advance(sheetMs);
    // Picks admin so that the role in the request is known to come from this choice.
    clickOn(find<CSelectableSurface>("admin"));
    clickOn(confirmButton()->button());
    advance(sheetMs);
    EXPECT_EQ(body->inviteRole(), MemberRole::admin);

    type(body->emailInput(), QStringLiteral("  eva@example.com "));
    // Holds the answer back so that the busy state can be seen. The second press falls into that
    // time and must add no request, as the list of one entry shows.
    api->hold = true;
    pressOnly(body->inviteButton());
    settle();
    EXPECT_EQ(body->inviteButton()->labelText(), "Loading...");
    pressOnly(body->inviteButton());
    settle();
    release();
    EXPECT_EQ(api->requests(), QStringList{"inviteMember(eva@example.com,org-1,admin)"});
    EXPECT_EQ(body->emailInput()->text(), "");
    // The address is cleared after success but the role is kept, so several people can be invited
    // with the same role in a row.
    EXPECT_EQ(body->inviteRole(), MemberRole::admin);
    EXPECT_EQ(body->inviteButton()->labelText(), "Invite");
    EXPECT_EQ(barText(), "Invitation sent");

    // Blanks go as an empty address; the backend's refusal shows and the field keeps its text.
    api->failures["inviteMember"] = std::make_shared<InvalidEmailError>();
    type(body->emailInput(), QStringLiteral("   "));
    press(body->inviteButton());
    EXPECT_EQ(api->requests().last(), "inviteMember(,org-1,admin)");
    const tovrik_ui::TextTable texts = testsupport::appTexts();
    // Only the start is compared, since the title comes first in the joined text and the content
    // follows it.
    EXPECT_TRUE(barText().startsWith(InvalidEmailError().errorMessage(*texts.as<Translations>()).title()));
    // The field keeps the blanks exactly as typed, although the trimmed address is what was sent.
    EXPECT_EQ(body->emailInput()->text(), "   ");
}

TEST_F(OrganizationDetailTest, RenameValidatesBeforeSendingAndVerificationIsSent)
{
    setMyRole(MemberRole::owner);
    auto *body = mountBody();
    // Runs one full renaming: opens the sheet, types, confirms and lets a waiting answer through.
    // The release is harmless for the test when validation has stopped the request.
    const auto rename = [&](const QString &typed) {
        body->changeName(organization.name);
        advance(sheetMs);
        // Searched from the sheet, because the page behind it has a text input of its own for the
        // invitation address.
        auto *input = find<PagedModalSheet>()->findChild<CTextInput *>();
        type(input, typed);
        clickOn(confirmButton()->button());
        advance(sheetMs);
        release();
    };
    // Typed as 10 characters but 6 once trimmed. The refusal therefore shows that the length is
    // measured after trimming; measured before, the name would pass the minimum of 8.
    rename(QStringLiteral("  Seven7  "));
    EXPECT_EQ(barText(), "Error | Organization name must be at least 8 characters");
    EXPECT_TRUE(api->requests().isEmpty());
    rename(QStringLiteral(" New Storage "));
    // The dash marks a value that was not given: a renaming leaves the verification setting out.
    // The request further down does the opposite, with a dash for the name and false for the
    // setting.
    EXPECT_EQ(api->requests(), QStringList{"updateOrganization(org-1,New Storage,-)"});
    EXPECT_EQ(barText(), "Organization name updated");

    body->changeVerification(false);
    release();
    EXPECT_EQ(api->requests().last(), "updateOrganization(org-1,-,false)");
    EXPECT_EQ(barText(), "Organization settings updated");
}

TEST_F(OrganizationDetailTest, TransferAmongOwnersOnlyWarnsAndOtherwiseSendsTheMembershipId)
{
    setMyRole(MemberRole::owner);
    // A copy of the full list, since the next line cuts the fixture's list down and the second
    // half needs it back.
    const QList<MemberUser> all = members;
    // Index 1 is the current user, now an owner and the only member. There is nobody to transfer
    // to, so a warning must come in place of the sheet.
    members = {all[1]};
    auto *body = mountBody();
    body->transferOwnership();
    settle();
    EXPECT_EQ(barText(), "Not Organization Owner");
    EXPECT_EQ(find<PagedModalSheet>(), nullptr);

    members = all;
    // Index 2 is m-3, which has no name by default. It gets one so that the dialog can be checked
    // for naming the person.
    members[2].name = QStringLiteral("Mia Member");
    // The earlier body is deleted by mounting again, so the pointer has to be replaced before it
    // is used.
    body = mountBody();
    body->transferOwnership();
    advance(sheetMs);
    auto *choices = find("memberChoices");
    ASSERT_NE(choices, nullptr);
    // The last choice is m-3, which the dialog's text and the request at the end confirm.
    clickOn(choices->findChildren<CSelectableSurface *>().last());
    advance(sheetMs);
    auto *dialog = find<CDialog>();
    ASSERT_NE(dialog, nullptr);
    auto *message = dialog->findChild<TextSpanView *>("message");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->plainText(), "Are you sure you want to transfer ownership to Mia Member? They will become responsible for all billing and "
                                    "organization management.");
    shoot("transfer-ownership-dialog");
    CButton *transfer = nullptr, *cancel = nullptr;
    for (CButton *b : dialog->findChildren<CButton *>()) {
        if (b->labelText() == "Transfer Ownership")
            transfer = b;
        if (b->labelText() == "Cancel")
            cancel = b;
    }
    ASSERT_NE(transfer, nullptr);
    ASSERT_NE(cancel, nullptr);
    // Cancel comes first, before the dangerous action.
    const QPoint cancelAt = cancel->mapTo(dialog, QPoint()), transferAt = transfer->mapTo(dialog, QPoint());
    // Either comparison is enough, so the check holds for buttons side by side and for buttons
    // stacked.
    EXPECT_TRUE(cancelAt.x() < transferAt.x() || cancelAt.y() < transferAt.y());
    clickOn(transfer);
    advance(sheetMs);
    release();
    // The id is that of the membership; the user id of the same person is u-mem.
    EXPECT_EQ(api->requests(), QStringList{"transferOwnership(m-3,org-1)"});
    EXPECT_EQ(barText(), "Ownership transferred successfully");
}

TEST_F(OrganizationDetailTest, ShowHistoryOpensASheetOrPushesOntoTheOpenOne)
{
    setMyRole(MemberRole::member);
    mountBody(1280);
    clickOn(find<CButton>("showHistory"));
    advance(sheetMs);
    PagedModalSheet *sheet = find<PagedModalSheet>();
    ASSERT_NE(sheet, nullptr);
    // The body is mounted directly in the window and not in a sheet, so the history has to open a
    // sheet of its own with one page.
    EXPECT_EQ(sheet->pageIds(), (QList<std::optional<QString>>{QStringLiteral("organization_history_sheet_page")}));
    // The first sheet must be gone before the next part, or the lookup there could return it
    // instead of the detail's sheet.
    sheet->dismiss();
    advance(sheetMs);

    // In the detail's own sheet the history is pushed as its second page.
    auto *host = mount(new QWidget, 1280, 900);
    openOrganizationDetail(host, orgId);
    advance(sheetMs);
    sheet = find<PagedModalSheet>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->pageIds(), (QList<std::optional<QString>>{QStringLiteral("organization_detail_sheet_page")}));
    // Pressed inside the sheet, as the way the history opens depends on where the button sits.
    clickOn(sheet->findChild<CButton *>("showHistory"));
    advance(sheetMs);
    // The same sheet object now holds two pages, which shows that no second sheet was opened over
    // it.
    EXPECT_EQ(sheet->pageIds(), (QList<std::optional<QString>>{QStringLiteral("organization_detail_sheet_page"),
                                                               QStringLiteral("organization_history_sheet_page")}));
}

// The history of `orgId` opened while another organisation is current, over a register holding
// both organisations' items and entries.
class OtherOrganisationHistoryTest : public OrganizationDetailTest {
protected:
    // The second organisation, which becomes current while the history of org-1 is viewed.
    static inline const QString other = QStringLiteral("org-2");

    // An item of `organization` and an entry of its history by `user` changing its count.
    void addItem(const QString &organization, const QString &item, const QString &name, const QString &count, const QString &user)
    {
        // The first parameter is used twice, for the id and in upper case for itemId, so "hammer"
        // also gives HAMMER. The stored count stays 1 whatever count is passed, so the passed
        // number can reach the screen only through the history entry.
        reg.sql("INSERT INTO items (id, name, count, instancesType, itemId, organizationId, createdAt, updatedAt) "
                "VALUES (?1, ?2, 1, 'independent', upper(?1), ?3, '2026-12-01T10:00:00.000Z', '2026-12-01T10:00:00.000Z')",
                {item, name, organization});
        // The count goes into the new value: "12" gives an entry from 1 to 12. The item's id also
        // serves as the entry's id, so further entries for the same item need ids of their own
        // through addEntry().
        addEntry(organization, item, item, QStringLiteral(R"({"count":{"oldValue":"1","newValue":"%1"}})").arg(count), "update", user,
                 "2026-12-15T10:00:00.000Z");
    }
    void addEntry(const QString &organization, const QString &id, const QString &element, const QString &data, const char *kind,
                  const QString &user, const char *at)
    {
        // The last parameter fills both time columns. The element may be empty, as in a printing
        // entry, which belongs to no single item.
        reg.sql("INSERT INTO changelog (id, data, elementType, elementId, type, modificationType, userId, organizationId, createdAt, updatedAt) "
                "VALUES (?1, ?2, 'item', ?3, 'data', ?4, ?5, ?6, ?7, ?7)",
                {id, data, element, QString::fromLatin1(kind), user, organization, QString::fromLatin1(at)});
    }
    // Makes `other` current, synchronising as organisations do; listened to for the whole test, the
    // current organisation follows the settings.
    void switchToOther()
    {
        // The subscription is stored in the fixture; dropping it would end the listening.
        current = container().listen(currentOrganizationIdProvider, [](const QString &) {});
        // The change is awaited first, and settle() then lets the provider take it over. Reading
        // the provider at once could still give the earlier organisation.
        testsupport::await(container().read(localSettingsRepositoryProvider)->update([](LocalSettings s) {
            s.isSyncEnabled = true;
            s.currentOrganizationId = other;
            return s;
        }));
        settle();
        // Guards the tests that follow: if org-1 were still current, they would pass without
        // showing anything about a foreign history.
        ASSERT_EQ(container().read(currentOrganizationIdProvider), other);
    }
    // The texts of the open sheets' top pages: item names sit in icon rows and tiles, the rest in
    // text spans.
    QString historyText()
    {
        QStringList texts;
        // Only the current page of each sheet is read, so a page lower in the stack cannot answer
        // for the one on top.
        for (PagedModalSheet *sheet : window()->findChildren<PagedModalSheet *>())
            for (QWidget *widget : sheet->currentPageView()->findChildren<QWidget *>()) {
                if (auto *text = qobject_cast<TextSpanView *>(widget))
                    texts << text->plainText();
                else if (auto *row = qobject_cast<IconTextRow *>(widget))
                    texts << row->text();
                else if (auto *tile = qobject_cast<CIconTile *>(widget))
                    texts << tile->title();
                else if (auto *option = qobject_cast<COptionTile *>(widget))
                    texts << option->title();
            }
        // The separator keeps neighbouring texts from running together into a false match.
        return texts.join(u'|');
    }
    // Polls because the rows come from the database and may arrive later; it returns false after
    // 5000 ms. Tests call it before checking that a text is absent, since an empty page would pass
    // such a check.
    bool shows(const char *text)
    {
        return testsupport::processEventsUntil([&] { settle(); return historyText().contains(QString::fromUtf8(text)); }, 5000);
    }
    QString topPageId()
    {
        const auto sheets = window()->findChildren<PagedModalSheet *>();
        // A page without an id and the lack of an open sheet both give an empty string.
        return sheets.isEmpty() ? QString() : sheets.last()->pageIds().last().value_or(QString());
    }
    // Looks at the current page of the last sheet. A widget of the same name on a page below is
    // not returned, which a search of the whole window could do.
    template <typename T = QWidget>
    T *onTop(const QString &name)
    {
        const auto sheets = window()->findChildren<PagedModalSheet *>();
        return sheets.isEmpty() ? nullptr : sheets.last()->currentPageView()->findChild<T *>(name);
    }
    // Needs an open sheet, since the last element of an empty list is taken without a check.
    void back()
    {
        window()->findChildren<PagedModalSheet *>().last()->popPage();
        advance(sheetMs);
    }

    foundation::ProviderSubscription current;
};

// The history shown from an organisation's detail is that organisation's, with its items' names,
// whichever organisation is current; in a sheet of its own and pushed onto the detail's sheet.
TEST_F(OtherOrganisationHistoryTest, ShowHistoryListsTheEntriesOfThisOrganisation)
{
    addItem(orgId, "hammer", "Hammer", "12", "u-owner");
    addItem(other, "saw", "Saw", "34", "u-saw");
    // With the other organisation current, a history that followed the current one would list Saw
    // and miss Hammer. That is what the checks below tell apart.
    switchToOther();

    setMyRole(MemberRole::member);
    mountBody(1280);
    clickOn(find<CButton>("showHistory"));
    advance(sheetMs);
    ASSERT_TRUE(shows("Hammer")) << historyText().toStdString();
    // The number comes from the entry's new value; the item row itself holds 1.
    EXPECT_TRUE(historyText().contains("12"));
    EXPECT_FALSE(historyText().contains("Saw"));
    shoot("organization-history-other");
    find<PagedModalSheet>()->dismiss();
    advance(sheetMs);

    auto *host = mount(new QWidget, 1280, 900);
    openOrganizationDetail(host, orgId);
    advance(sheetMs);
    // This time the history is pushed onto the detail's sheet, a second path that has to pass on
    // the same organisation.
    clickOn(find<PagedModalSheet>()->findChild<CButton *>("showHistory"));
    advance(sheetMs);
    ASSERT_TRUE(shows("Hammer")) << historyText().toStdString();
    EXPECT_FALSE(historyText().contains("Saw"));
}

// Another organisation's history names it under its title, and offers its own items and users to filter by and
// its own printed items. Restoring its deletions and editing its printed items would write into
// the current organisation's register: they say to switch organisation and write nothing.
TEST_F(OtherOrganisationHistoryTest, AnotherOrganisationsHistoryActsOnThatOrganisation)
{
    addItem(orgId, "hammer", "Hammer", "12", "u-owner");
    addItem(other, "saw", "Saw", "34", "u-saw");
    // The printed items are JSON inside a JSON string, which is why the inner quotes are escaped.
    // Read in two steps, they give one label for the item hammer.
    addEntry(orgId, "print", "", R"({"totalLabels":{"newValue":"1"},"printedItems":{"newValue":"{\"hammer\":1}"}})", "printing", "u-owner",
             "2026-12-15T11:00:00.000Z");
    // No item row exists for the drill, so its name and count can come only from the old values in
    // this entry.
    addEntry(orgId, "drill-deleted", "drill", R"({"name":{"oldValue":"Drill"},"count":{"oldValue":"2"}})", "delete", "u-owner",
             "2026-12-15T12:00:00.000Z");
    switchToOther();
    organization.name = QStringLiteral("Storage Room");
    setMyRole(MemberRole::member);
    mountBody(1280);
    clickOn(find<CButton>("showHistory"));
    advance(sheetMs);
    ASSERT_TRUE(shows("Hammer")) << historyText().toStdString();
    auto *header = onTop<CBottomSheetHeader>({});
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->titleView()->plainText(), "Organization history");
    ASSERT_NE(header->subtitleView(), nullptr);
    EXPECT_EQ(header->subtitleView()->plainText(), "Storage Room");

    // The filter pickers list this organisation's items and the users of its history.
    const struct {
        // Each case gives the filter button, the id of the page it opens, a text that must be
        // listed and one that must not.
        const char *filter;
        const char *page;
        const char *listed;
        const char *notListed;
    } pickers[] = {
        {"itemsFilter", "items_selection_sheet_page", "Hammer", "Saw"},
        {"usersFilter", "user_selection_sheet", "Olga Owner", "u-saw"},
    };
    // Olga Owner made the change in this history and is found by name through the member list. The
    // user u-saw appears only in the other organisation's entries. Each round goes back to the
    // history, because the next filter button is on that page.
    for (const auto &picker : pickers) {
        SCOPED_TRACE(picker.filter);
        clickOn(find<QWidget>(QString::fromLatin1(picker.filter)));
        advance(sheetMs);
        ASSERT_EQ(topPageId(), picker.page);
        EXPECT_TRUE(shows(picker.listed)) << historyText().toStdString();
        EXPECT_FALSE(historyText().contains(picker.notListed));
        back();
    }
    // Its labels are the current organisation's: the items picker offers no label filter.
    clickOn(find<QWidget>("itemsFilter"));
    advance(sheetMs);
    EXPECT_EQ(onTop("filterControl"), nullptr);
    back();

    // The printed items are this organisation's; choosing them opens no editing.
    clickOn(onTop("viewPrintedItems"));
    advance(sheetMs);
    ASSERT_EQ(topPageId(), "items_selection_sheet_page");
    ASSERT_TRUE(shows("Hammer")) << historyText().toStdString();
    EXPECT_FALSE(historyText().contains("No items yet"));
    shots("organization-history-other-printed-items");
    for (CIconTile *tile : window()->findChildren<CIconTile *>())
        if (tile->title() == "Hammer")
            clickOn(tile);
    // The named widget wraps the real button, so the click goes to the button inside it.
    clickOn(onTop("choose")->findChild<CButton *>());
    advance(sheetMs);
    // Still on the picker: the choice was answered with a message and led to no further page.
    EXPECT_EQ(topPageId(), "items_selection_sheet_page");
    EXPECT_EQ(barText(), "These items belong to another organization. To edit them, first switch to that organization.");
    back();
    advance(4000);

    // "Restore" fills no form and opens no creation screen.
    auto *restore = onTop<ChangelogDeletionCard>({}) ? onTop<ChangelogDeletionCard>({})->findChild<CButton *>("restore") : nullptr;
    // Without a deletion card the pointer is null as well, so this one check covers both the
    // missing card and the missing button.
    ASSERT_NE(restore, nullptr);
    clickOn(restore);
    advance(sheetMs);
    EXPECT_EQ(barText(), "To restore this, first switch to the organization whose history you are viewing.");
    EXPECT_EQ(topPageId(), "organization_history_sheet_page");
    // Counts the sheets too, as the right page on top would not rule out a second sheet.
    EXPECT_EQ(window()->findChildren<PagedModalSheet *>().size(), 1);
    // A restoring that went through would have left the name Drill in the draft. An unset name and
    // an empty one both count as untouched.
    EXPECT_EQ(container().read(itemCreationStateProvider).itemDraft.name.value_or(QString()), QString());
    // The emptiness is tested first because the last name of an empty stack cannot be read.
    EXPECT_TRUE(router->stackNames().isEmpty() || router->stackNames().last() != "CreateItemsRoute");
    shots("organization-history-other-restore");
}

} // namespace
