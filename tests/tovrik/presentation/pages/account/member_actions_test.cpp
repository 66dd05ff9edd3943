// The member actions sheet and the accept-invitation sheet.

#include "account_screens_fixture.h"
#include "support/icon_font_names.h"

#include "support/backend/fake_backend.h"
#include "tovrik/domain/errors/auth_error.h"
#include "tovrik/infrastructure/auth/auth_api_repository_impl.h"
#include "tovrik/infrastructure/backend/client/openapi.h"
#include "tovrik/infrastructure/backend/http/cookie_http_client.h"
#include "tovrik/infrastructure/local_storage/local_settings_repository_impl.h"
#include "tovrik/presentation/dialogs/sheets/actions/organization_sheet_actions.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik/presentation/dialogs/sheets/pages/organization/member_actions_sheet_page.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik_ui/components/core/c_selectable_surface.h"
#include "tovrik_ui/components/dialogs/c_dialog.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QTemporaryDir>

using namespace tovrik;
using namespace tovrik_ui;
using accounttest::AccountScreenTest;

namespace {

// Drives the member actions sheet and the invitation sheet with simulated clicks and reads the
// outcome from widgets, flash bars and the gateway's list of requests. The fixture holds one plain
// member as the target and a bare host widget. A test opens a sheet from that host, advances by
// this duration so that the sheet has settled, and finds its widgets in the window by object name.
// Results are read after release() when the scripted gateway answers, and after pumping real
// events when the loopback backend does.
constexpr int memberSheetMs = 700;

class MemberActionsTest : public AccountScreenTest {
protected:
    // The target is a plain member, so the role given to openFor() alone decides what the sheet
    // offers. The ids set here come back in the expected request strings, such as
    // "removeMember(m-3,org-1)".
    MemberActionsTest()
    {
        target.id = QStringLiteral("m-3");
        target.organizationId = QStringLiteral("org-1");
        target.userId = QStringLiteral("u-3");
        target.role = MemberRole::member;
        target.email = QStringLiteral("mia@example.com");
        host = mount(new QWidget, 420, 800);
    }
    // Searches the whole window, not just the host, because the sheets are found there too.
    // Without a name the first child of type T matches; the result is null when nothing does.
    template <typename T = QWidget>
    T *find(const QString &name = {})
    {
        return window()->findChild<T *>(name);
    }
    // The widget is dereferenced at once, so a lookup that may fail has to be asserted before its
    // result is passed here.
    void clickOn(QWidget *w)
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        settle();
    }
    SheetConfirmButton *confirmButton() { return find<SheetConfirmButton>(QStringLiteral("sheetConfirm")); }
    // The role is that of the acting user; the target keeps its own. The action object is a
    // temporary that ends with the statement, so the sheet has to live on without it.
    void openFor(MemberRole myRole)
    {
        MemberActionsSheetAction(host, target, myRole, QStringLiteral("org-1")).show();
        advance(memberSheetMs);
    }
    // Presses the dialog's button with `label`.
    void answerDialog(const QString &label)
    {
        const auto dialogs = window()->findChildren<CDialog *>();
        // A fatal assertion in a helper leaves just the helper: the calling test goes on, and its
        // own later checks fail as well.
        ASSERT_FALSE(dialogs.isEmpty());
        CDialog *dialog = dialogs.last();
        for (CButton *b : dialog->findChildren<CButton *>()) {
            if (b->labelText() == label) {
                clickOn(b);
                advance(memberSheetMs);
                // Leaves the loop right after the click, since answering can close the dialog and
                // the rest of the button list would then point at deleted widgets.
                return;
            }
        }
        FAIL() << "no button " << label.toStdString();
    }
    // Title and content are joined by a bar sign, so a message without a title starts with it, as
    // in "|Role has been changed". An empty string means that no bar is shown.
    QString barText()
    {
        const auto bars = flashBars();
        return bars.isEmpty() ? QString() : bars.last()->titleText() + u'|' + bars.last()->contentText();
    }

    MemberUser target;
    QWidget *host = nullptr;
};

TEST_F(MemberActionsTest, OnlyOwnersAndAdminsOverLowerRolesMayAct)
{
    const MemberRole roles[] = {MemberRole::owner, MemberRole::admin, MemberRole::member};
    // Rows are the acting role and columns the target's, both in the order of the array above. Row
    // 1, column 2 is an admin on a member and is true; row 0, column 0 is an owner on an owner and
    // is false.
    const bool expected[3][3] = {{false, true, true}, {false, false, true}, {false, false, false}};
    for (int acting = 0; acting < 3; ++acting)
        for (int targetRole = 0; targetRole < 3; ++targetRole)
            EXPECT_EQ(MemberActionsSheetPage::canRemoveMember(roles[acting], roles[targetRole]), expected[acting][targetRole])
                << acting << " on " << targetRole;
}

// The code point of an icon of the bundled font, by its name in the font's own table.
char32_t memberActionsGlyph(const QString &name)
{
    return testsupport::iconFontCodePoint(name);
}

TEST(MemberActionsGlyphsTest, RemovalShowsAUserMinusAndTheRoleAShield)
{
    EXPECT_EQ(screen_icons::userMinus.codePoint, memberActionsGlyph(QStringLiteral("user-minus")));
    EXPECT_EQ(screen_icons::shieldCheck.codePoint, memberActionsGlyph(QStringLiteral("shield-check")));
    // Two zeros would also compare equal above, so this makes sure that the font really has the
    // glyph.
    EXPECT_NE(memberActionsGlyph(QStringLiteral("user-minus")), 0u);
}

TEST_F(MemberActionsTest, AReopenedSheetStartsWithoutASelection)
{
    openFor(MemberRole::owner);
    EXPECT_EQ(confirmButton()->button()->labelText(), "Confirm");
    EXPECT_FALSE(confirmButton()->isEnabledFlag());
    clickOn(find<CSelectableSurface>("removeMember"));
    EXPECT_TRUE(find<CSelectableSurface>("removeMember")->isSelected());
    EXPECT_EQ(confirmButton()->button()->labelText(), "Remove member");
    // The choice is made before closing on purpose: without it the checks after the second opening
    // would say nothing about state left from the first.
    find<PagedModalSheet>()->dismiss();
    advance(memberSheetMs);

    openFor(MemberRole::owner);
    EXPECT_FALSE(find<CSelectableSurface>("removeMember")->isSelected());
    EXPECT_FALSE(confirmButton()->isEnabledFlag());
}

// The log names the member whose actions open (by the membership's id) and the closing.
TEST_F(MemberActionsTest, TheLogNamesTheMemberTheSheetOpensFor)
{
    // Counts exact matches over the whole history, so an expected 1 catches a line written twice
    // as well as a missing one.
    const auto logged = [this](const QString &line) {
        return std::ranges::count_if(reg.settings.logger->history(), [&](const foundation::LogRecord &r) { return r.message == line; });
    };
    openFor(MemberRole::owner);
    find<PagedModalSheet>()->dismiss();
    advance(memberSheetMs);
    EXPECT_EQ(logged("Opening member actions sheet for m-3"), 1);
    EXPECT_EQ(logged("Closed member actions sheet"), 1);
}

TEST_F(MemberActionsTest, TheRoleIsPickedAfterTheSheetHasClosed)
{
    openFor(MemberRole::owner);
    clickOn(find<CSelectableSurface>("changeRole"));
    EXPECT_EQ(confirmButton()->button()->labelText(), "Change role");
    shoot("member-actions");
    clickOn(confirmButton()->button());
    // Stops one millisecond short of the delay, where the role sheet must not exist yet. The next
    // step adds that millisecond and the time for the sheet to open.
    advance(MemberActionsSheetPage::roleSheetAfterCloseMs - 1);
    EXPECT_EQ(find("roleChoices"), nullptr);
    advance(1 + memberSheetMs);
    ASSERT_NE(find("roleChoices"), nullptr);
    EXPECT_EQ(find("memberActionChoices"), nullptr);

    // The current role again sends nothing: the button stays disabled.
    clickOn(find<CSelectableSurface>("member"));
    clickOn(confirmButton()->button());
    EXPECT_TRUE(api->requests().isEmpty());

    clickOn(find<CSelectableSurface>("admin"));
    clickOn(confirmButton()->button());
    advance(memberSheetMs);
    release();
    // Comparing the whole list shows that a single request went out, carrying the membership id
    // and not the user id u-3.
    EXPECT_EQ(api->requests(), QStringList{"updateMemberRole(m-3,org-1,admin)"});
    EXPECT_EQ(barText(), "|Role has been changed");
}

TEST_F(MemberActionsTest, RemovalAsksFirstAndClosesOnSuccess)
{
    openFor(MemberRole::admin);
    clickOn(find<CSelectableSurface>("removeMember"));
    clickOn(confirmButton()->button());
    advance(memberSheetMs);
    // Cancelling must leave the selection in place, because the second confirmation below is
    // pressed without choosing again.
    answerDialog(QStringLiteral("Cancel"));
    EXPECT_TRUE(api->requests().isEmpty());
    ASSERT_NE(find<CSelectableSurface>("removeMember"), nullptr);
    EXPECT_TRUE(find<CSelectableSurface>("removeMember")->isSelected());

    clickOn(confirmButton()->button());
    advance(memberSheetMs);
    answerDialog(QStringLiteral("Remove member"));
    release();
    advance(memberSheetMs);
    EXPECT_EQ(api->requests(), QStringList{"removeMember(m-3,org-1)"});
    EXPECT_EQ(find<PagedModalSheet>(), nullptr);
    EXPECT_EQ(barText(), "|Member has been removed");
}

// The refusal comes from the loopback backend through the real gateway.
class MemberActionsBackendTest : public MemberActionsTest {
protected:
    MemberActionsBackendTest()
    {
        // The cookie file lies in a temporary directory, so no session is carried over from one
        // run to another.
        http = std::make_shared<CookieHttpClient>(backend.baseUrl(), reg.settings.logger, cookies.filePath(QStringLiteral(".cookies")),
                                                  CookieHttpClient::Options{});
        // Puts the real repository behind the scripted gateway. It shares the settings service and
        // the logger of the register, which the base fixture has set up by the time this body
        // runs.
        api->forward = std::make_shared<AuthApiRepositoryImpl>(Openapi::create(QUrl(backend.baseUrl()), http, {}),
                                                               std::make_shared<LocalSettingsRepositoryImpl>(reg.settings.service, reg.settings.logger),
                                                               reg.settings.logger);
    }
    // The body runs before the members are destroyed, so the client closes while the backend and
    // the cookie directory still exist. The repository given to the gateway also shares the
    // client, so dropping this pointer alone would not end it.
    ~MemberActionsBackendTest() override { http->close(); }

    testsupport::FakeBackend backend;
    QTemporaryDir cookies;
    std::shared_ptr<CookieHttpClient> http;
};

TEST_F(MemberActionsBackendTest, ARefusalShowsItsTitleAndKeepsTheSheet)
{
    // The message in the answer differs from the text expected below: the sheet has to map the
    // code to a translated error and not pass on "Not allowed".
    backend.answer("POST", QStringLiteral("/auth/organization/remove-member"),
                   testsupport::ServerAnswer::json(403, {{"code", "YOU_ARE_NOT_ALLOWED_TO_DELETE_THIS_MEMBER"}, {"message", "Not allowed"}}));
    openFor(MemberRole::owner);
    clickOn(find<CSelectableSurface>("removeMember"));
    clickOn(confirmButton()->button());
    advance(memberSheetMs);
    answerDialog(QStringLiteral("Remove member"));
    // The answer comes over a real socket and does not follow advance(), so events are processed
    // until a bar appears, for 5000 ms at most.
    testsupport::processEventsUntil([&] { return !flashBars().isEmpty(); }, 5000);
    advance(memberSheetMs);
    const tovrik_ui::TextTable texts = testsupport::appTexts();
    const ErrorMessage &expected = texts.as<Translations>()->error().authMemberDeletePermission();
    EXPECT_EQ(barText(), expected.title() + u'|' + expected.description());
    EXPECT_NE(find<CSelectableSurface>("removeMember"), nullptr);
    // The count also shows that a refused removal is not sent again.
    EXPECT_EQ(backend.requests().count(QStringLiteral("/auth/organization/remove-member")), 1);
}

TEST_F(MemberActionsTest, AnInvitationCodeGoesAsTypedAndItsErrorStaysWhileEditing)
{
    AcceptInviteSheetAction(host).show();
    advance(memberSheetMs);
    auto *code = find<CTextInput>("invitationCode");
    ASSERT_NE(code, nullptr);
    // The frame draws no handle of its own (the page header keeps the grab bar of every sheet page).
    EXPECT_FALSE(PagedModalSheet::of(code)->dragHandle()->isVisible());
    ASSERT_NE(confirmButton(), nullptr);
    // Pressed twice on an empty field: neither press may send anything.
    clickOn(confirmButton()->button());
    clickOn(confirmButton()->button());
    EXPECT_TRUE(api->requests().isEmpty());

    api->failures["acceptInvitation"] = std::make_shared<InvitationNotFoundError>();
    type(code, QStringLiteral(" code "));
    ASSERT_NE(confirmButton(), nullptr);
    // Set before the click so that the answer is held back. While it is, the button reads
    // "Loading..." and the second click must be ignored, which the single request below confirms.
    api->hold = true;
    clickOn(confirmButton()->button());
    EXPECT_EQ(confirmButton()->button()->labelText(), "Loading...");
    clickOn(confirmButton()->button());
    release();
    EXPECT_EQ(api->requests(), QStringList{"acceptInvitation( code )"});
    const tovrik_ui::TextTable texts = testsupport::appTexts();
    const ErrorMessage &expected = texts.as<Translations>()->error().authInvitationNotFound();
    auto *line = find<TextSpanView>("invitationError");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->plainText(), expected.title() + QStringLiteral(": ") + expected.description());
    // This failure is shown inside the sheet, so a flash bar on top would report it twice.
    EXPECT_TRUE(flashBars().isEmpty());
    shoot("accept-invitation-error");

    type(code, QStringLiteral("code-2"));
    settle();
    EXPECT_EQ(find<TextSpanView>("invitationError")->plainText(), expected.title() + QStringLiteral(": ") + expected.description());
    api->failures.remove("acceptInvitation");
    api->hold = true;
    clickOn(confirmButton()->button());
    // The old error goes as soon as the new attempt starts, before its answer. The widget is still
    // there and just hidden, so the lookup does not return null.
    EXPECT_FALSE(find<TextSpanView>("invitationError")->isVisible());
    release();
    advance(memberSheetMs);
    EXPECT_EQ(find<PagedModalSheet>(), nullptr);
    EXPECT_EQ(barText(), "|Invitation accepted!");

    // A new opening starts empty.
    AcceptInviteSheetAction(host).show();
    advance(memberSheetMs);
    EXPECT_EQ(find<CTextInput>("invitationCode")->text(), "");
    EXPECT_FALSE(find<TextSpanView>("invitationError")->isVisible());

    // A failure longer than the sheet is wide shows whole, on more lines.
    api->failures["acceptInvitation"] = std::make_shared<EmailVerificationRequiredForInvitationError>();
    type(find<CTextInput>("invitationCode"), QStringLiteral("code-3"));
    clickOn(confirmButton()->button());
    release();
    auto *longLine = find<TextSpanView>("invitationError");
    const ErrorMessage &verify = texts.as<Translations>()->error().authEmailVerificationRequiredForInvitation();
    EXPECT_EQ(longLine->plainText(), verify.title() + QStringLiteral(": ") + verify.description());
    EXPECT_GT(longLine->block().lineCount(longLine->width()), 1);
    // The height has to be the one needed at the present width, or the wrapped lines would be cut
    // off.
    EXPECT_EQ(longLine->height(), longLine->heightForWidth(longLine->width()));
}

} // namespace
