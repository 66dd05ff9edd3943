/*
 * Covers the screens around the one-time code: entering and resending it, asking for a password
 * reset and setting the new password. The tests mount a form by hand, act on it, and compare the
 * gateway's record, the form's lines and buttons, and the route names on the stack. In the reset
 * flow the code travels from the code form to the reset form in route arguments and reaches the
 * gateway together with the new password. Simulated time drives the resend countdown.
 */
#include "account_screens_fixture.h"

#include "tovrik/domain/errors/auth_error.h"
#include "tovrik/presentation/pages/account/login_page.h"
#include "tovrik/presentation/pages/account/otp_verification_page.h"
#include "tovrik/presentation/pages/account/password_reset_pages.h"
#include "tovrik/presentation/pages/account/signup_page.h"
#include "tovrik/presentation/router/route_pages.h"
#include "tovrik_ui/components/buttons/c_text_button.h"

using namespace tovrik;
using namespace tovrik_ui;
using accounttest::AccountScreenTest;
using accounttest::errorOf;

namespace {


class CodeScreenTest : public AccountScreenTest {
protected:
    // With reset set, the form hands the code on instead of verifying it. The router's stack is
    // not touched here; tests that look at it set it themselves.
    OtpVerificationPageBody *mountForm(bool reset = false, const QString &email = QStringLiteral("jan@example.com"))
    {
        return mount(new OtpVerificationPageBody(email, reset), 420);
    }
};

TEST_F(CodeScreenTest, TheCodeIsTrimmedAndOnlyItsLengthChecked)
{
    router->replaceAll({ItemsRoute(), OtpVerificationRoute("jan@example.com")});
    auto *form = mountForm();
    shots("otp-verify");
    type(form->codeInput(), QStringLiteral("12345"));
    press(form->button());
    EXPECT_EQ(form->errorLine()->text(), "Please enter a valid 6-digit code");
    EXPECT_TRUE(api->requests().isEmpty());

    api->failures.insert("verifyEmailOtp", std::make_shared<AuthUnexpectedError>());
    // Letters pass, because six characters are enough for the form. The code is sent, and the
    // scripted failure, not a local check, fills the line.
    type(form->codeInput(), QStringLiteral("abcdef"));
    press(form->button());
    EXPECT_TRUE(form->errorLine()->text().contains(": "));
    shots("otp-error");

    api->failures.clear();
    type(form->codeInput(), QStringLiteral(" 123456 "));
    press(form->button());
    // Two entries for three presses: the five-character code was stopped in the form. The blanks
    // around 123456 are gone.
    EXPECT_EQ(api->requests(), (QStringList{"verifyEmailOtp(jan@example.com,abcdef)", "verifyEmailOtp(jan@example.com,123456)"}));
    // The code route was replaced by a second items route, not popped.
    EXPECT_EQ(router->stackNames(), (QStringList{"ItemsRoute", "ItemsRoute"}));
}

TEST_F(CodeScreenTest, ResendCountsDownAndAFailedResendStaysReady)
{
    auto *form = mountForm();
    EXPECT_TRUE(form->resendButton()->isEnabled());
    // The countdown starts on success, so a failed attempt has to leave it at 0 and the button
    // ready for another try.
    api->failures.insert("sendVerificationOtp", std::make_shared<AuthNetworkError>());
    tap(form->resendButton());
    EXPECT_EQ(form->countdown(), 0);
    EXPECT_TRUE(form->resendButton()->isEnabled());
    EXPECT_TRUE(form->errorLine()->hasMessage());

    api->failures.clear();
    tap(form->resendButton());
    EXPECT_EQ(api->requests().last(), "sendVerificationOtp(jan@example.com,email-verification)");
    EXPECT_FALSE(form->errorLine()->hasMessage());
    EXPECT_EQ(form->successLine()->text(), "Verification code sent successfully");
    EXPECT_EQ(form->countdown(), 60);
    EXPECT_FALSE(form->resendButton()->isEnabled());
    shots("otp-resent");
    // The button is disabled now, so the count stays at 2: the failed attempt and the successful
    // one.
    tap(form->resendButton());
    EXPECT_EQ(api->requests().size(), 2);
    advance(1000);
    EXPECT_EQ(form->countdown(), 59);
    // 58 more seconds take the countdown from 59 to 1, which leaves the step that enables the
    // button again to the next advance.
    advance(58000);
    EXPECT_EQ(form->countdown(), 1);
    advance(1000);
    EXPECT_EQ(form->countdown(), 0);
    EXPECT_TRUE(form->resendButton()->isEnabled());
    // Further seconds must not take the value below 0.
    advance(3000);
    EXPECT_EQ(form->countdown(), 0);
}

TEST_F(CodeScreenTest, EachRequestHoldsTheOtherButton)
{
    api->hold = true;
    auto *form = mountForm();
    type(form->codeInput(), QStringLiteral("123456"));
    press(form->button());
    EXPECT_FALSE(form->resendButton()->isEnabled());
    EXPECT_EQ(form->button()->labelText(), "Loading...");
    shots("otp-loading");
    release();
    // The release cleared hold, so it is set again to park the resend.
    api->hold = true;
    api->failures.insert("verifyEmailOtp", std::make_shared<AuthUnexpectedError>());
    tap(form->resendButton());
    EXPECT_TRUE(form->button()->style().disabled);
    press(form->button());
    // One verification and one resend; the press on the disabled button added nothing.
    EXPECT_EQ(api->requests().size(), 2);
}

TEST_F(CodeScreenTest, ResetModeCarriesTheCodeOnWithoutChecking)
{
    router->replaceAll({LoginRoute(), ForgotPasswordRoute(), OtpVerificationRoute("jan@example.com", true)});
    auto *form = mountForm(true);
    EXPECT_EQ(form->button()->labelText(), "Continue");
    shots("otp-reset-mode");
    type(form->codeInput(), QStringLiteral(" K7Q2X9 "));
    press(form->button());
    // No request yet: the trimmed code goes on in the route arguments and is used when the new
    // password is set.
    EXPECT_TRUE(api->requests().isEmpty());
    ASSERT_EQ(router->stackNames().last(), "ResetPasswordRoute");
    const auto *args = router->stack().last().args<ResetPasswordRouteArgs>();
    EXPECT_EQ(args->email, "jan@example.com");
    EXPECT_EQ(args->otp, "K7Q2X9");
    EXPECT_FALSE(logMentions(QStringLiteral("K7Q2X9")));
    // The type sent with a resend follows the mode; the ordinary form sends email-verification.
    tap(form->resendButton());
    EXPECT_EQ(api->requests().last(), "sendVerificationOtp(jan@example.com,forget-password)");
}

TEST_F(CodeScreenTest, WithoutAStoredAddressRequestsGoOutEmpty)
{
    auto *form = mountForm(false, QString());
    tap(form->resendButton());
    EXPECT_EQ(api->requests(), QStringList{"sendVerificationOtp(,email-verification)"});
}

class ResetScreensTest : public AccountScreenTest {};

TEST_F(ResetScreensTest, TheForgottenPasswordFormNeedsOnlyAnAtSign)
{
    router->replaceAll({LoginRoute(), ForgotPasswordRoute()});
    auto *page = mount(new ForgotPasswordPage, 420, 800);
    ForgotPasswordForm *form = page->form();
    shots("forgot-password-page");
    type(form->emailInput(), QStringLiteral("   "));
    press(form->button());
    EXPECT_EQ(form->errorLine()->text(), "Please enter a valid email address");
    shots("forgot-password-error");

    api->hold = true;
    // This is trimmed to a lone at sign, which passes, while the blanks above were trimmed to
    // nothing and refused.
    type(form->emailInput(), QStringLiteral(" @ "));
    press(form->button());
    EXPECT_EQ(form->button()->labelText(), "Loading...");
    shots("forgot-password-loading");
    release();
    EXPECT_EQ(api->requests(), QStringList{"requestPasswordResetOtp(@)"});
    EXPECT_EQ(router->stackNames(), (QStringList{"LoginRoute", "ForgotPasswordRoute", "OtpVerificationRoute"}));
    const auto *args = router->stack().last().args<OtpVerificationRouteArgs>();
    EXPECT_EQ(args->email, "@");
    EXPECT_TRUE(args->isPasswordReset);
}

TEST_F(ResetScreensTest, TheNewPasswordIsCheckedAfterThePressAndSetWithTheCode)
{
    router->replaceAll({LoginRoute(), ForgotPasswordRoute(), OtpVerificationRoute("jan@example.com", true), ResetPasswordRoute("jan@example.com", "K7Q2X9")});
    auto *page = mount(new ResetPasswordPage("jan@example.com", "K7Q2X9"), 420, 800);
    ResetPasswordForm *form = page->form();
    type(form->passwordInput(), QStringLiteral("Secret12"));
    // The mismatch stays quiet until the first press. After it the error follows the typing, which
    // is why correcting the field below clears it without another press.
    type(form->confirmInput(), QStringLiteral("Secret1"));
    EXPECT_FALSE(form->confirmInput()->hasError());
    press(form->button());
    EXPECT_EQ(errorOf(form->confirmInput()), "Passwords do not match");
    EXPECT_TRUE(api->requests().isEmpty());
    shots("reset-password-errors");
    type(form->confirmInput(), QStringLiteral("Secret12"));
    EXPECT_FALSE(form->confirmInput()->hasError());

    api->failures.insert("resetPasswordWithOtp", std::make_shared<AuthUnexpectedError>());
    api->hold = true;
    // The press fixes the failure as the answer; release() just delivers it.
    press(form->button());
    shots("reset-password-loading");
    release();
    EXPECT_TRUE(form->errorLine()->text().contains(": "));
    EXPECT_TRUE(flashBars().isEmpty());
    shots("reset-password-failed");

    api->failures.clear();
    press(form->button());
    EXPECT_EQ(api->requests().last(), "resetPasswordWithOtp(jan@example.com,Secret12,K7Q2X9)");
    ASSERT_EQ(flashBars().size(), 1);
    EXPECT_EQ(flashBars().first()->contentText(), "Password reset successfully");
    // Success drops the code, reset and forgotten-password routes in one go and leaves the sign-in
    // route.
    EXPECT_EQ(router->stackNames(), QStringList{"LoginRoute"});
    EXPECT_FALSE(logMentions(QStringLiteral("K7Q2X9")));
    EXPECT_FALSE(logMentions(QStringLiteral("Secret12")));
}

} // namespace

namespace {

TEST_F(ResetScreensTest, EachAccountRouteShowsItsPageWithItsArguments)
{
    // The page is owned by the unique_ptr, like the others here. The code page for mount() is
    // therefore built a second time further down and not taken from these.
    const std::unique_ptr<QWidget> login(buildRoutePage(LoginRoute(), false));
    EXPECT_TRUE(qobject_cast<LoginPage *>(login.get()));
    const std::unique_ptr<QWidget> signup(buildRoutePage(SignupRoute(), true));
    EXPECT_TRUE(qobject_cast<SignupPage *>(signup.get()));
    const std::unique_ptr<QWidget> forgot(buildRoutePage(ForgotPasswordRoute(), true));
    EXPECT_TRUE(qobject_cast<ForgotPasswordPage *>(forgot.get()));
    const std::unique_ptr<QWidget> code(buildRoutePage(OtpVerificationRoute("jan@example.com", true), true));
    auto *codePage = qobject_cast<OtpVerificationPage *>(code.get());
    ASSERT_TRUE(codePage);
    const std::unique_ptr<QWidget> reset(buildRoutePage(ResetPasswordRoute("jan@example.com", "K7Q2X9"), true));
    EXPECT_TRUE(qobject_cast<ResetPasswordPage *>(reset.get()));
    // The code page keeps the route's mode.
    auto *mounted = mount(qobject_cast<OtpVerificationPage *>(buildRoutePage(OtpVerificationRoute("jan@example.com", true), true)), 420, 800);
    EXPECT_EQ(mounted->body()->button()->labelText(), "Continue");
    shots("otp-reset-page");
}

} // namespace
