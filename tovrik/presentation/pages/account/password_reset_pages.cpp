/*
 * Asks for a password-reset code and later sets the new password, each step being a form that
 * knows nothing of its frame: it reports through callbacks, and the page or sheet around it
 * decides where to go next. The address typed into the first form travels on inside
 * OtpVerificationRoute; the second form receives address and code ready-made and sends them along
 * with the new password. Both forms submit alike: check the input, read a use case from the
 * provider scope, and give AccountForm's request the button, the pending call and a success
 * handler.
 */
#include "tovrik/presentation/pages/account/password_reset_pages.h"

#include "foundation/logging/logger.h"
#include "tovrik/application/use_cases/account/account_use_case_providers.h"
#include "tovrik/application/use_cases/account/email_code_use_cases.h"
#include "tovrik/domain/auth/auth_credentials.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/router/app_route.h"
#include "tovrik/presentation/router/app_router.h"
#include "tovrik/presentation/router/router_provider.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"
#include "tovrik_ui/components/inputs/c_text_input.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"
#include "tovrik_ui/screen/form_rows.h"
#include "tovrik_ui/screen/provider_scope.h"

namespace tovrik {

using namespace tovrik_ui;

// onLogIn is moved straight into the link row and not kept as a member, because nothing but that
// link runs it; onCodeRequested is kept, since submit needs it for each request.
ForgotPasswordForm::ForgotPasswordForm(std::function<void(const QString &)> onCodeRequested, std::function<void()> onLogIn, QWidget *parent)
    : AccountForm(parent), m_onCodeRequested(std::move(onCodeRequested))
{
    setObjectName(QStringLiteral("forgotPasswordForm"));
    auto *line = new AccountErrorLine(false, 16);
    setErrorLine(line);
    m_button = account_parts::mainButton(localised(&Translations::sendResetCode), [this] { submit(); });
    // emailField hands the created input back through &m_email, so m_email is null until this
    // column is built. submit reads it without a check and relies on the constructor having run to
    // its end.
    Column{account_parts::heading(localised(&Translations::forgotPassword), localised(&Translations::forgotPasswordDescription)),
           gap(32),
           account_parts::emailField(&m_email, {}),
           line,
           gap(24),
           m_button,
           gap(16),
           account_parts::linkRow(localised(&Translations::rememberPassword), localised(&Translations::logIn), std::move(onLogIn), "logInButton")}
        .attachTo(this);
}

void ForgotPasswordForm::submit()
{
    // Trimming comes before the check, so blanks alone count as empty, and " ann@mail " is
    // checked, sent and handed on as "ann@mail".
    const QString email = m_email->text().trimmed();
    // The backend decides about the address; here it only needs an at sign.
    if (email.isEmpty() || !email.contains(QLatin1Char('@'))) {
        showError(localised(&Translations::pleaseEnterValidEmail));
        return;
    }
    const auto useCase = ProviderScope::of(this).read(requestPasswordResetOtpUseCaseProvider);
    // The handler holds copies of the callback and the address. The frame therefore gets the
    // address the code was requested for, even if the field has been edited while the call was
    // running.
    request(m_button, useCase->call(email), [onCodeRequested = m_onCodeRequested, email](const foundation::Unit &) {
        if (onCodeRequested)
            onCodeRequested(email);
    });
}

void ForgotPasswordForm::loadingChanged()
{
    m_button->setLabel(isLoading() ? localised(&Translations::loading) : localised(&Translations::sendResetCode));
}

ForgotPasswordPage::ForgotPasswordPage(QWidget *parent) : PageScaffold(parent)
{
    setObjectName(QStringLiteral("forgotPasswordPage"));
    const QPointer<ForgotPasswordPage> self(this);
    // The `true` puts the verification into password-reset mode, where the code is carried on to
    // the new-password page and not checked on the spot.
    m_form = new ForgotPasswordForm([self](const QString &email) { account_parts::pushRoute(self, OtpVerificationRoute(email, true)); },
                                    [self] {
                                        if (!self)
                                            return;
                                        // "Log In" prefers going back one route; only when pop()
                                        // returns false is the whole stack replaced, so that the
                                        // user still ends at the sign-in page.
                                        const AppRouterPtr router = ProviderScope::of(self).read(routerProvider);
                                        if (router && !router->pop())
                                            router->replaceAll({LoginRoute()});
                                    });
    account_parts::fillFullPage(this, account_parts::leaveButton(this, false), false, m_form);
}

ForgotPasswordSheetPage::ForgotPasswordSheetPage(const CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                                                 std::function<void()> onBackOverride)
    : SheetPageI(colorScheme, canBack, std::move(onClose), std::move(onBackOverride))
{
}

PagedSheetPage ForgotPasswordSheetPage::build(foundation::ProviderContainer &container) const
{
    container.read(loggerProvider)->debug(QStringLiteral("Building forgot password sheet page"));
    // Held weakly, so that callbacks stored in a sheet don't keep the router alive; each use locks
    // it and does nothing once it is gone.
    const std::weak_ptr<AppRouter> router = container.read(routerProvider);
    // Copied into a local, because the builder below may run after this page description is gone;
    // for the same reason its lambdas capture values and not `this`.
    const std::function<void()> close = onClose();
    EasySliverSheetPage::Options options;
    options.id = QStringLiteral("forgot_password_sheet");
    return EasySliverSheetPage(
        [close, router](ViewRef &ref) {
            const QPointer<QWidget> view(ref.view());
            auto *form = new ForgotPasswordForm(
                [close, router](const QString &email) {
                    // From here on only captured values are used, never the form or its view,
                    // since closing the sheet may take both away before the route is pushed.
                    if (close)
                        close();
                    if (const AppRouterPtr r = router.lock())
                        r->push(OtpVerificationRoute(email, true));
                },
                [view] {
                    // Does nothing when the view has been destroyed or doesn't sit in a paged
                    // sheet.
                    if (PagedModalSheet *sheet = view ? PagedModalSheet::of(view) : nullptr)
                        sheet->popPage();
                });
            return QList<QWidget *>{form};
        },
        [header = header()](ViewRef &) { return header.build(localised(&Translations::forgotPassword)); }, options);
}

ResetPasswordForm::ResetPasswordForm(QString email, QString otp, std::function<void()> onReset, QWidget *parent)
    : AccountForm(parent), m_email(std::move(email)), m_otp(std::move(otp)), m_onReset(std::move(onReset))
{
    setObjectName(QStringLiteral("resetPasswordForm"));
    // Shared by both inputs, because the two texts are judged together in one AuthCredentials:
    // changing the password can alter the verdict on its repetition. Before the first submit the
    // call returns at once, so nobody is corrected while still typing for the first time.
    const auto edited = [this](const QString &) { showFieldErrors(); };
    m_password = account_parts::passwordInput(localised(&Translations::enterPassword), edited);
    m_password->setObjectName(QStringLiteral("passwordInput"));
    m_confirm = account_parts::passwordInput(localised(&Translations::enterPassword), edited);
    m_confirm->setObjectName(QStringLiteral("confirmInput"));
    auto *line = new AccountErrorLine(false, 16);
    setErrorLine(line);
    m_button = account_parts::mainButton(localised(&Translations::resetPassword), [this] { submit(); });
    Column{account_parts::heading(localised(&Translations::setNewPassword), localised(&Translations::setNewPasswordDescription)),
           gap(32),
           formRows({{localised(&Translations::newPassword), {}, m_password}, {localised(&Translations::confirmPassword), {}, m_confirm}}, 24),
           line,
           gap(24),
           m_button}
        .attachTo(this);
}

void ResetPasswordForm::showFieldErrors()
{
    if (!isSubmitted())
        return;
    const AuthCredentials credentials{.password = m_password->text(), .confirmPassword = m_confirm->text()};
    // A missing error becomes an empty UiText, which is what takes down a message from an earlier
    // check once the field has become valid.
    m_password->setErrorText(messageOf(credentials.passwordError()).value_or(UiText()));
    m_confirm->setErrorText(messageOf(credentials.confirmPasswordError()).value_or(UiText()));
}

void ResetPasswordForm::submit()
{
    // Has to come before showFieldErrors, which returns early on an unsubmitted form; the other
    // way round the first press would show no messages.
    markSubmitted();
    showFieldErrors();
    // The errors are worked out again here to decide whether to go on. No e-mail is set in these
    // credentials, so only the two password checks may be asked; isValidForSignup would not fit.
    const AuthCredentials credentials{.password = m_password->text(), .confirmPassword = m_confirm->text()};
    if (credentials.passwordError() || credentials.confirmPasswordError())
        return;
    const auto useCase = ProviderScope::of(this).read(resetPasswordOtpUseCaseProvider);
    request(m_button, useCase->call(m_email, m_password->text(), m_otp), [onReset = m_onReset](const foundation::Unit &) {
        if (onReset)
            onReset();
    });
}

void ResetPasswordForm::loadingChanged()
{
    m_button->setLabel(isLoading() ? localised(&Translations::loading) : localised(&Translations::resetPassword));
}

ResetPasswordPage::ResetPasswordPage(const QString &email, const QString &otp, QWidget *parent) : PageScaffold(parent)
{
    setObjectName(QStringLiteral("resetPasswordPage"));
    const QPointer<ResetPasswordPage> self(this);
    m_form = new ResetPasswordForm(email, otp, [self] {
        if (!self)
            return;
        // The bar sits on the window, which stays while the stack is replaced.
        CFlashBarExtension::showCSuccessBar(self->window(), localised(&Translations::passwordResetSuccess));
        // Comes after the bar, because replacing the stack can destroy this page, and
        // self->window() above still needs it.
        account_parts::replaceAllRoutes(self, {LoginRoute()});
    });
    account_parts::fillFullPage(this, account_parts::leaveButton(this, false), false, m_form);
}

} // namespace tovrik
