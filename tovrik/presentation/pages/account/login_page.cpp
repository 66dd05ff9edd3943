/*
 * Builds the sign-in form and puts it in two frames, a full page and a sheet page, and opens
 * whichever of them the navigation picks. The form checks its fields, runs the login use case
 * through the request of its base class and then calls back; it knows nothing of routes or sheets.
 * Each frame passes in its own callbacks for success, a forgotten password and sign-up: the page
 * changes routes, the sheet closes itself or changes its pages. Both openers hand over the same
 * sheet builder together with LoginRoute, so either form of sign-in can result from one call.
 */
#include "tovrik/presentation/pages/account/login_page.h"
#include "tovrik/presentation/pages/account/login_openers.h"

#include "foundation/logging/logger.h"
#include "tovrik/application/use_cases/account/account_use_case_providers.h"
#include "tovrik/application/use_cases/account/login_use_case.h"
#include "tovrik/domain/auth/auth_credentials.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/presentation/dialogs/sheets/sheet_frame.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/account/password_reset_pages.h"
#include "tovrik/presentation/pages/account/signup_page.h"
#include "tovrik/presentation/router/app_route.h"
#include "tovrik/presentation/utils/adaptive_navigation.h"
#include "tovrik_ui/animation/c_shake_animation.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/inputs/c_text_input.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"
#include "tovrik_ui/screen/form_rows.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/theme/app_theme.h"

namespace tovrik {

using namespace tovrik_ui;

// Only the success callback is kept, because submit() needs it later; the other two are moved
// straight into the rows that trigger them. The fields are created before the Column, which places
// the shake wrappers while m_email and m_password go on pointing at the inputs inside.
LoginPageBody::LoginPageBody(std::function<void()> onLoginSuccess, std::function<void()> onForgotPassword, std::function<void()> onSignUp,
                             QWidget *parent)
    : AccountForm(parent), m_onLoginSuccess(std::move(onLoginSuccess))
{
    setObjectName(QStringLiteral("loginPageBody"));
    // emailField() fills m_email through the pointer, so the input can be read later although only
    // its wrapper is laid out. Each edit runs the check again, which makes an error go away as
    // soon as the text is right.
    m_emailShake = account_parts::shaking(account_parts::emailField(&m_email, [this](const QString &) { showFieldErrors(); }));
    m_emailShake->setObjectName(QStringLiteral("emailShake"));
    m_password = account_parts::passwordInput(localised(&Translations::enterPassword), [this](const QString &) { showFieldErrors(); });
    m_password->setObjectName(QStringLiteral("passwordInput"));
    m_passwordShake = account_parts::shaking(m_password);
    m_passwordShake->setObjectName(QStringLiteral("passwordShake"));
    // The 16 above the message belong to the line itself and fold away with it; the gap of 24 that
    // follows in the Column stays whether or not a message shows.
    auto *line = new AccountErrorLine(true, 16);
    setErrorLine(line);
    m_button = account_parts::mainButton(localised(&Translations::login), [this] { submit(); });

    Column{account_parts::heading(localised(&Translations::login), localised(&Translations::loginDescription)),
           gap(32),
           formRows({{{}, {}, m_emailShake},
                     {localised(&Translations::password), {}, m_passwordShake, localised(&Translations::forgotPassword), std::move(onForgotPassword)}},
                    24),
           line,
           gap(24),
           account_parts::infoLine(localised(&Translations::loginWarningLocalDataLoss)),
           gap(24),
           m_button,
           gap(16),
           account_parts::linkRow(localised(&Translations::notRegisteredYet), localised(&Translations::createAccount), std::move(onSignUp),
                                  "createAccountButton")}
        .attachTo(this);
}

// Does nothing until the first submit, so a half-typed address isn't marked while the user is
// still typing. After that it rewrites both texts on each edit, an empty UiText standing for no
// error.
void LoginPageBody::showFieldErrors()
{
    if (!isSubmitted())
        return;
    const AuthCredentials credentials{.email = m_email->text(), .password = m_password->text()};
    m_email->setErrorText(messageOf(credentials.emailError()).value_or(UiText()));
    // Only an empty password gets a text here: "" is reported as required, while "a" passes
    // without one.
    m_password->setErrorText(m_password->text().isEmpty() ? localised(&Translations::validationPasswordRequired) : UiText());
}

// Marks the form as submitted before showing the errors, since showFieldErrors() returns early
// while the flag is unset. Input that fails the check ends here, before any use case is read or
// request begun.
void LoginPageBody::submit()
{
    markSubmitted();
    showFieldErrors();
    const AuthCredentials credentials{.email = m_email->text(), .password = m_password->text()};
    if (!credentials.isValidForLogin()) {
        // The two tests are independent, so with both fields wrong both shake.
        if (credentials.emailError())
            shake(m_emailShake);
        if (m_password->text().isEmpty())
            shake(m_passwordShake);
        return;
    }
    const auto useCase = ProviderScope::of(this).read(loginUseCaseProvider);
    request(m_button, useCase->call(m_email->text().trimmed(), m_password->text()),
                                                          [onSuccess = m_onLoginSuccess](const AuthResult &) {
                                                              if (onSuccess)
                                                                  onSuccess();
                                                          });
}

// The idle label has to match the one the constructor gives mainButton(), or the text would differ
// after the first request.
void LoginPageBody::loadingChanged()
{
    m_button->setLabel(isLoading() ? localised(&Translations::loading) : localised(&Translations::login));
}

LoginPage::LoginPage(QWidget *parent) : PageScaffold(parent)
{
    setObjectName(QStringLiteral("loginPage"));
    // The callbacks hold a guarded pointer, which turns null when the page is destroyed instead of
    // dangling.
    const QPointer<LoginPage> self(this);
    m_body = new LoginPageBody([self] { account_parts::replaceAllRoutes(self, {ItemsRoute()}); },
                               [self] { account_parts::pushRoute(self, ForgotPasswordRoute()); },
                               [self] { account_parts::replaceRoute(self, SignupRoute()); });
    account_parts::fillFullPage(this, account_parts::leaveButton(this, true), true, m_body);
}

LoginSheetPage::LoginSheetPage(const CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose)
    : SheetPageI(colorScheme, canBack, std::move(onClose))
{
}

// Everything the returned page needs later is captured by value (close, logger, header), so its
// builders don't refer to this LoginSheetPage, which may be gone when they run.
PagedSheetPage LoginSheetPage::build(foundation::ProviderContainer &container) const
{
    const foundation::LoggerPtr logger = container.read(loggerProvider);
    logger->debug(QStringLiteral("Building login sheet page"));
    const std::function<void()> close = onClose();
    EasySliverSheetPage::Options options;
    options.id = QStringLiteral("login_sheet");
    // The header has no back button, also where the page was pushed onto an open sheet.
    SheetHeader header{false, {}, close};
    return EasySliverSheetPage(
        [close, logger](ViewRef &ref) {
            // Guarded, because the link callbacks run long after the content is built, when the
            // view may no longer exist.
            const QPointer<QWidget> view(ref.view());
            auto *body = new LoginPageBody(
                [logger, close] {
                    logger->info(QStringLiteral("Login successful from sheet"));
                    if (close)
                        close();
                },
                [logger, close, view] {
                    logger->info(QStringLiteral("Navigating to forgot password sheet"));
                    SheetFrame::push(view, [&close](const SheetOpening &opening) {
                        return ForgotPasswordSheetPage(opening.colorScheme, true, close).build(opening.container);
                    });
                },
                [logger, close, view] {
                    logger->info(QStringLiteral("Replacing login sheet with signup sheet"));
                    // Without a view or an enclosing sheet the tap does nothing beyond the log
                    // entry. The list holds a single page, so sign-up becomes the only page of the
                    // sheet, even where login had been pushed onto others.
                    if (PagedModalSheet *sheet = view ? PagedModalSheet::of(view) : nullptr)
                        sheet->replaceAllPages({SignUpSheetPage(AppTheme::of(view), false, close).build(ProviderScope::of(view))});
                });
            return QList<QWidget *>{body};
        },
        [header](ViewRef &) { return header.build(localised(&Translations::login)); }, options);
}

namespace {
// The page is made only when the navigation calls the builder, with the colours and close callback
// of that particular opening.
AdaptiveNavigation::PageBuilder loginSheetPage()
{
    return [](const SheetOpening &opening, bool canBack) -> std::unique_ptr<SheetPageI> {
        return std::make_unique<LoginSheetPage>(opening.colorScheme, canBack, opening.close);
    };
}
} // namespace

void openLogin(QWidget *context) { AdaptiveNavigation::navigateTo(context, loginSheetPage(), LoginRoute()); }

void openLoginFromSheet(QWidget *sheetContext, const std::function<void()> &close)
{
    AdaptiveNavigation::navigateToFromSheet(sheetContext, loginSheetPage(), LoginRoute(), close);
}

} // namespace tovrik
