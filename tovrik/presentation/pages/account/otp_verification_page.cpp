/*
 * Asks for the six-character code sent to an address and either confirms the e-mail with it or
 * carries it on to the password reset. Sending a new code shares the form's single request and
 * main button with verifying, so the two can't overlap. A successful resend starts a countdown
 * that a one-second timer takes down to 0, and the resend button stays disabled until then. The
 * label and the timer code work on the same m_state, so a tick only has to change the number and
 * have the button laid out and painted again.
 */
#include "tovrik/presentation/pages/account/otp_verification_page.h"

#include "tovrik/application/use_cases/account/account_use_case_providers.h"
#include "tovrik/application/use_cases/account/email_code_use_cases.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/router/app_route.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/buttons/c_text_button.h"
#include "tovrik_ui/components/inputs/c_text_input.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/form_rows.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/utils/text_span_view.h"

namespace tovrik {

using namespace tovrik_ui;

OtpVerificationPageBody::OtpVerificationPageBody(QString email, bool isPasswordReset, QWidget *parent)
    : AccountForm(parent), m_email(std::move(email)), m_isPasswordReset(isPasswordReset)
{
    setObjectName(QStringLiteral("otpVerificationPageBody"));
    m_code = new CTextInput({.hint = localised(&Translations::enterOtpCode), .keyboardType = CKeyboardType::number});
    m_code->setObjectName(QStringLiteral("codeInput"));
    auto *expiry = TextSpanView::plain(localised(&Translations::otpExpiresIn), [](const CustomColorScheme &s) { return s.textStyles.regular14Tertiary(); },
                                       true);
    auto *line = new AccountErrorLine(false, 16);
    setErrorLine(line);
    m_success = new AccountErrorLine(false, 16, &CustomColorScheme::success);
    m_success->setObjectName(QStringLiteral("successLine"));
    // Created without a label; the loadingChanged() call at the end of the constructor supplies
    // it. That call must stay last, as it uses both m_button and m_resend.
    m_button = account_parts::mainButton({}, [this] { verify(); });

    // The resend label follows the countdown; it is read each time the button lays it out.
    const auto label = localised([state = m_state](const Translations &t) {
        return state->countdown == 0 ? t.resend() : t.resendIn(state->countdown);
    });
    m_resend = new CTextButton(label, [this] { resend(); }, QMargins(4, 4, 4, 4));
    m_resend->setObjectName(QStringLiteral("resendButton"));
    auto *resendRow = Row{stretch(),
                          TextSpanView::plain(localised(&Translations::didntReceiveCode),
                                              [](const CustomColorScheme &s) { return s.textStyles.regular14Secondary(); }),
                          m_resend, stretch()}
                          .spacing(4)
                          .widget();

    Column{account_parts::heading(isPasswordReset ? localised(&Translations::resetPassword) : localised(&Translations::verifyEmail),
                                  localised([email = m_email](const Translations &t) { return t.otpSentTo(email); })),
           gap(32),
           formRows({{localised(&Translations::verificationCode), {}, m_code}, {{}, {}, expiry}}, 12),
           line,
           m_success,
           gap(24),
           m_button,
           gap(16),
           resendRow}
        .attachTo(this);
    loadingChanged();
}

// Stops the ticks before the members they use are destroyed.
OtpVerificationPageBody::~OtpVerificationPageBody() { m_timer.cancel(); }

// The loading check is needed here as well as in request(), because the reset branch never gets
// that far and would otherwise change the route during a resend.
void OtpVerificationPageBody::verify()
{
    if (isLoading())
        return;
    const QString code = m_code->text().trimmed();
    // Only the length after trimming is tested: " 123456 " passes, "12345" shows the error, and
    // "abcdef" is left for the use case to judge.
    if (code.size() != 6) {
        showError(localised(&Translations::pleaseEnterValidOtp));
        return;
    }
    if (m_isPasswordReset) {
        // Clears an earlier error first, as this page stays below the pushed one and is seen again
        // on the way back. The code isn't checked here but travels on with the address.
        showError(std::nullopt);
        account_parts::pushRoute(this, ResetPasswordRoute(m_email, code));
        return;
    }
    foundation::ProviderContainer &container = ProviderScope::of(this);
    const auto useCase = container.read(verifyEmailOtpUseCaseProvider);
    const QPointer<OtpVerificationPageBody> self(this);
    request(m_button, useCase->call(m_email, code), [self](const foundation::Unit &) {
        if (!self)
            return;
        // Must come before the route is replaced: the scope is looked up through this form, which
        // has to be in the tree still. Invalidating makes the session be read afresh for the items
        // screen.
        ProviderScope::of(self).invalidate(watchCurrentSessionProvider);
        account_parts::replaceRoute(self, ItemsRoute());
    });
}

void OtpVerificationPageBody::resend()
{
    if (isLoading() || m_state->countdown != 0)
        return;
    m_success->setMessage(std::nullopt);
    const auto useCase = ProviderScope::of(this).read(sendVerificationOtpUseCaseProvider);
    const OtpType type = m_isPasswordReset ? OtpType::forgetPassword : OtpType::emailVerification;
    // Capturing plain this is enough, since request() calls back only while the form exists. A
    // failure leaves the countdown at 0, so another try is possible at once.
    request(m_button, useCase->call(m_email, type), [this](const foundation::Unit &) {
        m_success->setMessage(localised(&Translations::otpSentSuccessfully));
        setCountdown(resendCountdownSeconds);
    });
}

void OtpVerificationPageBody::setCountdown(int seconds)
{
    // Read before the new value is stored. Only a step from 0 upwards starts a timer; with 3 the
    // ticks set 2, 1 and 0 on that same timer, and 0 cancels it.
    const bool starts = m_state->countdown == 0 && seconds > 0;
    m_state->countdown = seconds;
    if (starts) {
        m_timer.cancel();
        m_timer = ProviderScope::of(this).read(timersProvider)->periodic(std::chrono::seconds(1), this, [this] { tick(); });
    }
    if (seconds == 0)
        m_timer.cancel();
    updateResend();
}

void OtpVerificationPageBody::tick()
{
    // Keeps a tick arriving at 0 from storing -1, which would leave the resend button disabled, as
    // it is enabled at exactly 0.
    if (m_state->countdown < 1) {
        m_timer.cancel();
        return;
    }
    setCountdown(m_state->countdown - 1);
}

void OtpVerificationPageBody::updateResend()
{
    m_resend->setEnabled(m_state->countdown == 0 && !isLoading());
    // The label's width can change with the number, as from 10 to 9, so a new layout is requested
    // along with the repaint.
    m_resend->updateGeometry();
    m_resend->update();
}

void OtpVerificationPageBody::loadingChanged()
{
    if (isLoading())
        m_button->setLabel(localised(&Translations::loading));
    else
        m_button->setLabel(m_isPasswordReset ? localised(&Translations::continueText) : localised(&Translations::verify));
    // The resend button depends on the loading state too, not just on the countdown.
    updateResend();
}

OtpVerificationPage::OtpVerificationPage(const QString &email, bool isPasswordReset, QWidget *parent) : PageScaffold(parent)
{
    setObjectName(QStringLiteral("otpVerificationPage"));
    m_body = new OtpVerificationPageBody(email, isPasswordReset);
    account_parts::fillFullPage(this, account_parts::leaveButton(this, false), false, m_body);
}

} // namespace tovrik
