#pragma once

#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"
#include "tovrik/presentation/pages/account/account_form.h"
#include "tovrik/presentation/pages/page_scaffold.h"

namespace tovrik {

// The forgotten-password form: asks the backend for a reset code for an address with an at sign,
// then hands the trimmed address to `onCodeRequested`; "Log In" runs `onLogIn`.
class ForgotPasswordForm : public AccountForm {
    Q_OBJECT
public:
    ForgotPasswordForm(std::function<void(const QString &email)> onCodeRequested, std::function<void()> onLogIn, QWidget *parent = nullptr);

    tovrik_ui::CTextInput *emailInput() const { return m_email; }
    tovrik_ui::CButton *button() const { return m_button; }

    void submit();

protected:
    void loadingChanged() override;

private:
    std::function<void(const QString &)> m_onCodeRequested;
    tovrik_ui::CTextInput *m_email = nullptr;
    tovrik_ui::CButton *m_button = nullptr;
};

// The page of ForgotPasswordRoute: back button, wordmark and the form; a requested code opens the
// code verification in password-reset mode above it.
class ForgotPasswordPage : public PageScaffold {
    Q_OBJECT
public:
    explicit ForgotPasswordPage(QWidget *parent = nullptr);
    ForgotPasswordForm *form() const { return m_form; }

private:
    ForgotPasswordForm *m_form;
};

// The form pushed inside the sign-in sheet: "Log In" returns to the sheet's previous page, a
// requested code closes the sheet and pushes the code verification route.
class ForgotPasswordSheetPage final : public SheetPageI {
public:
    ForgotPasswordSheetPage(const tovrik_ui::CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                            std::function<void()> onBackOverride = {});
    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;
};

// The new-password form: sets the password with the address and the code it was given, then
// runs `onReset`.
class ResetPasswordForm : public AccountForm {
    Q_OBJECT
public:
    ResetPasswordForm(QString email, QString otp, std::function<void()> onReset, QWidget *parent = nullptr);

    tovrik_ui::CTextInput *passwordInput() const { return m_password; }
    tovrik_ui::CTextInput *confirmInput() const { return m_confirm; }
    tovrik_ui::CButton *button() const { return m_button; }

    void submit();

protected:
    void loadingChanged() override;

private:
    void showFieldErrors();

    QString m_email;
    QString m_otp;
    std::function<void()> m_onReset;
    tovrik_ui::CTextInput *m_password = nullptr;
    tovrik_ui::CTextInput *m_confirm = nullptr;
    tovrik_ui::CButton *m_button = nullptr;
};

// The page of ResetPasswordRoute: back button, wordmark and the form; a reset shows the success
// bar and leaves only the sign-in page.
class ResetPasswordPage : public PageScaffold {
    Q_OBJECT
public:
    ResetPasswordPage(const QString &email, const QString &otp, QWidget *parent = nullptr);
    ResetPasswordForm *form() const { return m_form; }

private:
    ResetPasswordForm *m_form;
};

} // namespace tovrik
