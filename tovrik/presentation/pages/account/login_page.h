#pragma once

#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"
#include "tovrik/presentation/pages/account/account_form.h"
#include "tovrik/presentation/pages/page_scaffold.h"

namespace tovrik_ui {
class CShakeAnimation;
}

namespace tovrik {

// The sign-in form: e-mail and password, checked by AuthCredentials once the button was pressed,
// signing in through LoginUseCase. Its frame decides what success and the two links do.
class LoginPageBody : public AccountForm {
    Q_OBJECT
public:
    LoginPageBody(std::function<void()> onLoginSuccess, std::function<void()> onForgotPassword, std::function<void()> onSignUp,
                  QWidget *parent = nullptr);

    tovrik_ui::CTextInput *emailInput() const { return m_email; }
    tovrik_ui::CTextInput *passwordInput() const { return m_password; }
    tovrik_ui::CShakeAnimation *emailShake() const { return m_emailShake; }
    tovrik_ui::CShakeAnimation *passwordShake() const { return m_passwordShake; }
    tovrik_ui::CButton *button() const { return m_button; }

    void submit();

protected:
    void loadingChanged() override;

private:
    void showFieldErrors();

    std::function<void()> m_onLoginSuccess;
    tovrik_ui::CTextInput *m_email = nullptr;
    tovrik_ui::CTextInput *m_password = nullptr;
    tovrik_ui::CShakeAnimation *m_emailShake = nullptr;
    tovrik_ui::CShakeAnimation *m_passwordShake = nullptr;
    tovrik_ui::CButton *m_button = nullptr;
};

// The page of LoginRoute: a close button and the wordmark over the form. Success leaves only the
// items screen; "Forgot Password?" pushes its route; "Create Account" takes this route's place.
class LoginPage : public PageScaffold {
    Q_OBJECT
public:
    explicit LoginPage(QWidget *parent = nullptr);
    LoginPageBody *body() const { return m_body; }

private:
    LoginPageBody *m_body;
};

// Sign-in as the first page of a sheet (or pushed onto an open one): success closes the sheet,
// "Forgot Password?" pushes its page onto the sheet, "Create Account" takes this page's place.
class LoginSheetPage final : public SheetPageI {
public:
    LoginSheetPage(const tovrik_ui::CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose);
    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;
};

} // namespace tovrik
