/*
 * Checks signing in and signing up as bare forms, as full pages over a route stack and inside a
 * modal sheet. Forms mounted alone report through callbacks that the fixtures count or collect;
 * pages and sheets act on the router or the sheet instead. An invalid press shows field errors,
 * starts shakes and sends nothing, while a valid one sends a request whose outcome goes to the
 * callback or the error line. Checks of animated parts advance the simulated time first.
 */
#include "account_screens_fixture.h"

#include "tovrik/domain/errors/auth_error.h"
#include "tovrik/presentation/pages/account/login_openers.h"
#include "tovrik/presentation/pages/account/login_page.h"
#include "tovrik/presentation/pages/account/signup_page.h"
#include "tovrik_ui/components/buttons/c_text_button.h"
#include "tovrik_ui/components/inputs/c_error_text.h"
#include "tovrik_ui/components/inputs/c_label.h"
#include "tovrik_ui/components/switch/c_switch.h"
#include "tovrik_ui/modal_sheet/sheet_page_view.h"

using namespace tovrik;
using namespace tovrik_ui;
using accounttest::AccountScreenTest;
using accounttest::errorOf;

namespace {

// The "Forgot password?" action at the end of the password's label line.
CTextButton *forgotPasswordAction(QWidget *form)
{
    // Finds the action by its place, not by its name: the first label with a text action wins, so
    // a form with a second such label could return the wrong one. The result is null when there is
    // none, and tap() needs a real widget.
    for (CLabel *label : form->findChildren<CLabel *>())
        if (label->textAction())
            return label->textAction();
    return nullptr;
}

class LoginScreenTest : public AccountScreenTest {
protected:
    LoginPageBody *mountForm()
    {
        auto *body = new LoginPageBody([this] { ++successes; }, [this] { ++forgotten; }, [this] { ++signUps; });
        return mount(body, 420);
    }
    int successes = 0, forgotten = 0, signUps = 0;
};

TEST_F(LoginScreenTest, SendsTheTrimmedEmailAndThePasswordAsTyped)
{
    auto *form = mountForm();
    type(form->emailInput(), QStringLiteral("  jan+ordova@example.com "));
    // Blanks may belong to a password, so they stay. The record joins arguments with a bare comma,
    // and the blank after it in the expected string is the password's own.
    type(form->passwordInput(), QStringLiteral(" x "));
    press(form->button());
    EXPECT_EQ(api->requests(), QStringList{"signIn(jan+ordova@example.com, x )"});
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(form->errorLine()->hasMessage());
}

TEST_F(LoginScreenTest, EveryFailedPressShakesTheInvalidFieldsAgain)
{
    auto *form = mountForm();
    // Field errors wait for the first press.
    type(form->emailInput(), QStringLiteral("jan@example"));
    // The field has been edited and is empty again, which is an error by the form's rules, yet
    // nothing may show before a press.
    type(form->emailInput(), QString());
    EXPECT_FALSE(form->emailInput()->hasError());
    // The second round is the point: the triggers are still true from the first, so the click has
    // to drop them to false before the queued work raises them again. press() would settle and
    // hide the false state.
    for (int round = 0; round < 2; ++round) {
        pressOnly(form->button());
        EXPECT_FALSE(form->emailShake()->trigger());
        EXPECT_FALSE(form->passwordShake()->trigger());
        settle();
        EXPECT_TRUE(form->emailShake()->trigger()) << round;
        EXPECT_TRUE(form->passwordShake()->trigger()) << round;
    }
    EXPECT_EQ(errorOf(form->emailInput()), "Email is required");
    EXPECT_EQ(errorOf(form->passwordInput()), "Password is required");
    EXPECT_TRUE(api->requests().isEmpty());
    // Now the errors follow the input.
    type(form->emailInput(), QStringLiteral("jan@example.c"));
    EXPECT_EQ(errorOf(form->emailInput()), "Enter a valid email address");
    type(form->passwordInput(), QStringLiteral("a"));
    EXPECT_FALSE(form->passwordInput()->hasError());
}

TEST_F(LoginScreenTest, AFailureShowsInTheLineAndStaysThroughAnInvalidPress)
{
    api->failures.insert("signIn", std::make_shared<InvalidCredentialsError>());
    auto *form = mountForm();
    type(form->emailInput(), QStringLiteral("jan@example.com"));
    type(form->passwordInput(), QStringLiteral("wrong"));
    press(form->button());
    // The line is animated; 50 ms more than its duration brings it to its final state, where
    // shownFraction() is 1.
    advance(AccountErrorLine::animationMs + 50);
    const QString line = form->errorLine()->text();
    EXPECT_TRUE(line.contains(QStringLiteral(": "))) << line.toStdString();
    EXPECT_EQ(form->errorLine()->shownFraction(), 1);
    EXPECT_TRUE(flashBars().isEmpty());
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(form->emailInput()->text(), "jan@example.com");

    // The blank inside the address makes this press fail in the form. No request goes out, so the
    // earlier failure text stays.
    type(form->emailInput(), QStringLiteral("jan novak@example.com"));
    pressOnly(form->button());
    settle();
    EXPECT_TRUE(form->emailShake()->trigger());
    EXPECT_EQ(form->errorLine()->text(), line);
    EXPECT_EQ(api->requests().size(), 1);
    shots("login-failed");
}

TEST_F(LoginScreenTest, LoadingDisablesTheButton)
{
    api->hold = true;
    auto *form = mountForm();
    type(form->emailInput(), QStringLiteral("jan@example.com"));
    type(form->passwordInput(), QStringLiteral("secret"));
    press(form->button());
    EXPECT_EQ(form->button()->labelText(), "Loading...");
    EXPECT_TRUE(form->button()->style().disabled);
    shots("login-loading");
    // A press while the first request is parked must not send a second one.
    press(form->button());
    EXPECT_EQ(api->requests().size(), 1);
    release();
    EXPECT_EQ(form->button()->labelText(), "Log In");
    EXPECT_FALSE(form->button()->style().disabled);
    EXPECT_EQ(successes, 1);
}

TEST_F(LoginScreenTest, PageAndShotsOfTheEmptyAndInvalidForm)
{
    auto *form = mountForm();
    shots("login-page");
    press(form->button());
    shots("login-errors");
    // A language switch re-texts the errors of a mounted form.
    setTexts(czechTexts());
    // Being different from the English text and not empty is enough to show that the error was
    // re-texted.
    EXPECT_NE(errorOf(form->passwordInput()), "Password is required");
    EXPECT_FALSE(errorOf(form->passwordInput()).isEmpty());
}

TEST_F(LoginScreenTest, TheFullPageLeavesOnlyTheItemsOnSuccess)
{
    router->replaceAll({ItemsRoute(), LoginRoute()});
    auto *page = mount(new LoginPage, 420, 800);
    type(page->body()->emailInput(), QStringLiteral("jan@example.com"));
    type(page->body()->passwordInput(), QStringLiteral("secret"));
    press(page->body()->button());
    EXPECT_EQ(router->stackNames(), QStringList{"ItemsRoute"});
}

TEST_F(LoginScreenTest, TheFullPageLinksAndClose)
{
    router->replaceAll({LoginRoute()});
    auto *page = mount(new LoginPage, 420, 800);
    // The forgotten-password route goes on top of sign-in, while the sign-up link below replaces
    // it.
    tap(forgotPasswordAction(page));
    EXPECT_EQ(router->stackNames(), (QStringList{"LoginRoute", "ForgotPasswordRoute"}));
    router->replaceAll({LoginRoute()});
    tap(page->findChild<CTextButton *>("createAccountButton"));
    EXPECT_EQ(router->stackNames(), QStringList{"SignupRoute"});
    // With nothing below, the close button leads to the items screen.
    router->replaceAll({LoginRoute()});
    tap(page->findChild<QWidget *>("leaveButton"));
    EXPECT_EQ(router->stackNames(), QStringList{"ItemsRoute"});
}

class AccountSheetTest : public AccountScreenTest {
protected:
    PagedModalSheet *openSheet(int width = 1280)
    {
        // The anchor gives openLogin() a widget in a window of the chosen width. Time then moves
        // on by 400 ms, so the sheet has opened before a test clicks in it.
        auto *anchor = mount(new QWidget, width, 900);
        openLogin(anchor);
        settle();
        advance(400);
        return host().findChild<PagedModalSheet *>();
    }
    template <typename T>
    T *top(PagedModalSheet *sheet)
    {
        // Searches the page on top, because a pushed page leaves the one under it in the sheet.
        // Null when there is no page or it holds no such form, hence the ASSERT_TRUE checks in the
        // tests.
        return sheet->currentPageView() ? sheet->currentPageView()->template findChild<T *>() : nullptr;
    }
};

TEST_F(AccountSheetTest, TheSheetSwapsSignInAndSignUpAndPushesTheForgottenPassword)
{
    PagedModalSheet *sheet = openSheet();
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(top<LoginPageBody>(sheet));
    shots("login-sheet");
    // Typed so that the check after the way back can tell a new form from a kept one.
    type(top<LoginPageBody>(sheet)->emailInput(), QStringLiteral("typed@example.com"));

    tap(top<LoginPageBody>(sheet)->findChild<CTextButton *>("createAccountButton"));
    advance(400);
    // Still one page: sign-up took the place of sign-in. The forgotten-password page at the end is
    // pushed instead, which makes two.
    EXPECT_EQ(sheet->pageCount(), 1);
    ASSERT_TRUE(top<SignUpPageBody>(sheet));
    shots("signup-sheet");

    tap(top<SignUpPageBody>(sheet)->findChild<CTextButton *>("logInButton"));
    advance(400);
    EXPECT_EQ(sheet->pageCount(), 1);
    ASSERT_TRUE(top<LoginPageBody>(sheet));
    EXPECT_TRUE(top<LoginPageBody>(sheet)->emailInput()->text().isEmpty());

    tap(forgotPasswordAction(top<LoginPageBody>(sheet)));
    advance(400);
    EXPECT_EQ(sheet->pageCount(), 2);
    EXPECT_EQ(sheet->pageIds().last(), QStringLiteral("forgot_password_sheet"));
    shots("forgot-password-sheet");
}

TEST_F(AccountSheetTest, ASignInFromTheSheetClosesIt)
{
    router->replaceAll({ItemsRoute()});
    PagedModalSheet *sheet = openSheet();
    auto *form = top<LoginPageBody>(sheet);
    type(form->emailInput(), QStringLiteral("jan@example.com"));
    type(form->passwordInput(), QStringLiteral("secret"));
    press(form->button());
    advance(600);
    // After 600 ms the sheet may be gone or still closing. The order matters: isClosing() is
    // called when a sheet is still found, so a deleted one is not touched.
    EXPECT_TRUE(host().findChildren<PagedModalSheet *>().isEmpty() || sheet->isClosing());
    EXPECT_EQ(router->stackNames(), QStringList{"ItemsRoute"});
}

TEST_F(AccountSheetTest, FromAnOpenSheetOnTheDesktopSignInIsPushedOntoIt)
{
    PagedModalSheet *sheet = openSheet(1024);
    ASSERT_TRUE(sheet);
    // The open sheet receives a second page instead of a second sheet over it.
    openLoginFromSheet(sheet->currentPageView(), [sheet] { sheet->dismiss(); });
    settle();
    advance(400);
    EXPECT_EQ(sheet->pageCount(), 2);
    EXPECT_EQ(sheet->pageIds().last(), QStringLiteral("login_sheet"));
    ASSERT_TRUE(top<LoginPageBody>(sheet));
}

TEST_F(AccountSheetTest, NarrowWindowsOpenTheRoute)
{
    router->replaceAll({ItemsRoute()});
    auto *anchor = mount(new QWidget, 420, 800);
    // At a width of 420 the same call goes to the router; the sheet tests use 1024 and 1280.
    openLogin(anchor);
    settle();
    EXPECT_EQ(router->stackNames(), (QStringList{"ItemsRoute", "LoginRoute"}));
}

class SignupScreenTest : public AccountScreenTest {
protected:
    SignUpPageBody *mountForm()
    {
        return mount(new SignUpPageBody([this](const QString &email) { succeeded << email; }, [this] { ++logIns; }), 420);
    }
    void fill(SignUpPageBody *form, const QString &nickname = QStringLiteral("Jan"))
    {
        // The blanks around the address are there for the form to trim. Consent is left alone, so
        // a test has to switch it on before a press can send anything.
        type(form->emailInput(), QStringLiteral("  jan@example.com "));
        type(form->nicknameInput(), nickname);
        type(form->passwordInput(), QStringLiteral("Secret12"));
        type(form->confirmInput(), QStringLiteral("Secret12"));
    }
    QStringList succeeded;
    int logIns = 0;
};

TEST_F(SignupScreenTest, WithoutConsentAllErrorsShowAndOnlyTheConsentShakes)
{
    auto *form = mountForm();
    shots("signup-page");
    pressOnly(form->button());
    EXPECT_FALSE(form->consentShake()->trigger());
    settle();
    advance(AccountErrorLine::animationMs + 50);
    EXPECT_TRUE(form->consentShake()->trigger());
    // Without consent the field errors are shown but the fields stay still, which leaves the
    // consent as the one part that moves.
    EXPECT_FALSE(form->emailShake()->trigger());
    EXPECT_FALSE(form->passwordShake()->trigger());
    EXPECT_FALSE(form->confirmShake()->trigger());
    EXPECT_EQ(errorOf(form->emailInput()), "Email is required");
    EXPECT_EQ(errorOf(form->passwordInput()), "Password is required");
    EXPECT_EQ(errorOf(form->confirmInput()), "Password is required");
    EXPECT_EQ(form->errorLine()->text(), "You must confirm you are 13 or older to create an account");
    shots("signup-errors");
    // Czech stays set from here to the end, so the later checks ask whether there is a message,
    // not what it says.
    setTexts(czechTexts());
    EXPECT_NE(form->errorLine()->text(), "You must confirm you are 13 or older to create an account");
    EXPECT_FALSE(form->errorLine()->text().isEmpty());

    // Confirming the age answers the message: it goes, and turning the switch off brings it
    // back only with the next attempt.
    tap(form->consentSwitch());
    advance(AccountErrorLine::animationMs + 50);
    EXPECT_FALSE(form->errorLine()->hasMessage());
    tap(form->consentSwitch());
    advance(AccountErrorLine::animationMs + 50);
    EXPECT_FALSE(form->errorLine()->hasMessage());
    pressOnly(form->button());
    settle();
    advance(AccountErrorLine::animationMs + 50);
    EXPECT_TRUE(form->errorLine()->hasMessage());
}

TEST_F(SignupScreenTest, WithConsentInvalidFieldsShakeAndShowTheFirstPasswordFault)
{
    auto *form = mountForm();
    tap(form->consentSwitch());
    EXPECT_TRUE(form->isAgeConfirmed());
    type(form->emailInput(), QStringLiteral("žofie@příklad.cz"));
    // Eight characters, but neither an uppercase letter nor a digit: one message is shown, for the
    // uppercase letter. The confirmation is one letter short and so does not match.
    type(form->passwordInput(), QStringLiteral("abcdefgh"));
    type(form->confirmInput(), QStringLiteral("abcdefg"));
    press(form->button());
    EXPECT_FALSE(form->emailInput()->hasError());
    EXPECT_EQ(errorOf(form->passwordInput()), "Password must contain an uppercase letter");
    EXPECT_EQ(errorOf(form->confirmInput()), "Passwords do not match");
    EXPECT_FALSE(form->emailShake()->trigger());
    EXPECT_TRUE(form->passwordShake()->trigger());
    EXPECT_TRUE(form->confirmShake()->trigger());
    EXPECT_TRUE(api->requests().isEmpty());
}

TEST_F(SignupScreenTest, ABlankNicknameSendsNothingAndTheTrimmedEmailGoesOn)
{
    auto *form = mountForm();
    tap(form->consentSwitch());
    fill(form, QStringLiteral("   "));
    press(form->button());
    // A blank nickname stops the request, but with no text in the error line and no shake of the
    // consent.
    EXPECT_TRUE(api->requests().isEmpty());
    EXPECT_FALSE(form->errorLine()->hasMessage());
    EXPECT_FALSE(form->consentShake()->trigger());

    type(form->nicknameInput(), QStringLiteral(" Jan "));
    press(form->button());
    EXPECT_EQ(api->requests(), QStringList{"signUp(jan@example.com,Jan,Secret12)"});
    EXPECT_EQ(succeeded, QStringList{"jan@example.com"});
}

TEST_F(SignupScreenTest, LoadingAndFailure)
{
    api->hold = true;
    api->failures.insert("signUp", std::make_shared<EmailAlreadyExistsError>());
    auto *form = mountForm();
    tap(form->consentSwitch());
    fill(form);
    press(form->button());
    EXPECT_EQ(form->button()->labelText(), "Loading...");
    shots("signup-loading");
    release();
    advance(AccountErrorLine::animationMs + 50);
    EXPECT_TRUE(form->errorLine()->text().contains(": "));
    EXPECT_TRUE(flashBars().isEmpty());
    EXPECT_TRUE(succeeded.isEmpty());
    shots("signup-failed");
}

TEST_F(SignupScreenTest, TheLinksAskTheOpenerAndATapBesideThemToggles)
{
    auto *form = mountForm();
    AccountConsentText *text = form->consentText();
    // pointOf() gives a position inside the wanted part of the one text widget, so a tap can hit a
    // link or the plain words.
    tap(text, text->pointOf(AccountConsentText::Part::terms).toPoint());
    tap(text, text->pointOf(AccountConsentText::Part::privacy).toPoint());
    EXPECT_EQ(launcher->launched, (QList<QUrl>{QUrl("https://example.org/terms"), QUrl("https://example.org/privacy")}));
    // Opening a link must not count as consent; the tap on the plain words below does, and it
    // moves the switch along.
    EXPECT_FALSE(form->isAgeConfirmed());
    tap(text, text->pointOf(AccountConsentText::Part::text).toPoint());
    EXPECT_TRUE(form->isAgeConfirmed());
    EXPECT_TRUE(form->consentSwitch()->value());
    launcher->launchable = false;
    launcher->launched.clear();
    tap(text, text->pointOf(AccountConsentText::Part::terms).toPoint());
    EXPECT_TRUE(launcher->launched.isEmpty());
}

TEST_F(SignupScreenTest, TheFullPageHandsOverToTheCodePage)
{
    router->replaceAll({ItemsRoute(), SignupRoute()});
    auto *page = mount(new SignupPage, 420, 900);
    tap(page->body()->consentSwitch());
    fill(page->body());
    press(page->body()->button());
    // The sign-up route is replaced, so the items lie directly under the code page.
    EXPECT_EQ(router->stackNames(), (QStringList{"ItemsRoute", "OtpVerificationRoute"}));
    EXPECT_EQ(router->stack().last().args<OtpVerificationRouteArgs>()->email, "jan@example.com");
    EXPECT_FALSE(router->stack().last().args<OtpVerificationRouteArgs>()->isPasswordReset);
    // The page is mounted apart from the router and can still be clicked. Its link replaces the
    // route on top, which is now the code page.
    tap(page->findChild<CTextButton *>("logInButton"));
    EXPECT_EQ(router->stackNames(), (QStringList{"ItemsRoute", "LoginRoute"}));
}

TEST_F(SignupScreenTest, SecretsReachNeitherTheLogNorATextForm)
{
    // A refusal sends the form down its error path, so the search of the log covers that path too.
    api->failures.insert("signUp", std::make_shared<WeakPasswordError>());
    auto *form = mountForm();
    tap(form->consentSwitch());
    type(form->emailInput(), QStringLiteral("jan@example.com"));
    type(form->nicknameInput(), QStringLiteral("Jan"));
    type(form->passwordInput(), QStringLiteral("Zq9distinctive"));
    type(form->confirmInput(), QStringLiteral("Zq9distinctive"));
    press(form->button());
    EXPECT_FALSE(logMentions(QStringLiteral("Zq9distinctive")));
    // The text form of the route arguments must leave out the code.
    EXPECT_FALSE((ResetPasswordRouteArgs{.email = "jan@example.com", .otp = "K7Q2X9"}.toString().contains("K7Q2X9")));
}

} // namespace
