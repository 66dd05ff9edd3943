#pragma once

#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"
#include "tovrik/presentation/pages/account/account_form.h"
#include "tovrik/presentation/pages/page_scaffold.h"

namespace tovrik_ui {
class CShakeAnimation;
class CSwitch;
} // namespace tovrik_ui

namespace tovrik {

// The consent sentence of the sign-up form: the terms-of-service and privacy-policy names are
// links (underlined in the scheme's primary, with a pointing cursor); a tap elsewhere runs `onToggle`.
class AccountConsentText : public tovrik_ui::KitWidget {
    Q_OBJECT
public:
    enum class Part { text, terms, privacy };

    AccountConsentText(std::function<void()> onToggle, std::function<void()> onTerms, std::function<void()> onPrivacy, QWidget *parent = nullptr);

    // What a tap at `position` reaches.
    Part partAt(QPointF position) const;
    QString plainText() const;
    // The bounds of the first character of a link (for tests).
    QPointF pointOf(Part part) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Layout;
    std::shared_ptr<Layout> layoutFor(int width) const;

    std::function<void()> m_onToggle, m_onTerms, m_onPrivacy;
};

// The sign-up form: e-mail, nickname, password and its repetition, and the consent, checked by
// AuthCredentials once the button was pressed; it registers through RegisterUseCase and hands
// the trimmed e-mail to its frame.
class SignUpPageBody : public AccountForm {
    Q_OBJECT
public:
    SignUpPageBody(std::function<void(const QString &email)> onSignUpSuccess, std::function<void()> onLogIn, QWidget *parent = nullptr);

    tovrik_ui::CTextInput *emailInput() const { return m_email; }
    tovrik_ui::CTextInput *nicknameInput() const { return m_nickname; }
    tovrik_ui::CTextInput *passwordInput() const { return m_password; }
    tovrik_ui::CTextInput *confirmInput() const { return m_confirm; }
    tovrik_ui::CSwitch *consentSwitch() const { return m_switch; }
    AccountConsentText *consentText() const { return m_consentText; }
    tovrik_ui::CShakeAnimation *emailShake() const { return m_emailShake; }
    tovrik_ui::CShakeAnimation *passwordShake() const { return m_passwordShake; }
    tovrik_ui::CShakeAnimation *confirmShake() const { return m_confirmShake; }
    tovrik_ui::CShakeAnimation *consentShake() const { return m_consentShake; }
    tovrik_ui::CButton *button() const { return m_button; }
    bool isAgeConfirmed() const { return m_ageConfirmed; }

    void setAgeConfirmed(bool confirmed);
    void submit();

protected:
    void loadingChanged() override;

private:
    void showFieldErrors();

    std::function<void(const QString &)> m_onSignUpSuccess;
    bool m_ageConfirmed = false;
    // The error line asks for the age confirmation (and goes once it is given).
    bool m_showsAgeError = false;
    tovrik_ui::CTextInput *m_email = nullptr;
    tovrik_ui::CTextInput *m_nickname = nullptr;
    tovrik_ui::CTextInput *m_password = nullptr;
    tovrik_ui::CTextInput *m_confirm = nullptr;
    tovrik_ui::CSwitch *m_switch = nullptr;
    AccountConsentText *m_consentText = nullptr;
    tovrik_ui::CShakeAnimation *m_emailShake = nullptr;
    tovrik_ui::CShakeAnimation *m_passwordShake = nullptr;
    tovrik_ui::CShakeAnimation *m_confirmShake = nullptr;
    tovrik_ui::CShakeAnimation *m_consentShake = nullptr;
    tovrik_ui::CButton *m_button = nullptr;
};

// The page of SignupRoute: a close button and the wordmark over the form; success takes this
// route's place with the code verification of the new address, "Log In" with sign-in.
class SignupPage : public PageScaffold {
    Q_OBJECT
public:
    explicit SignupPage(QWidget *parent = nullptr);
    SignUpPageBody *body() const { return m_body; }

private:
    SignUpPageBody *m_body;
};

// Sign-up in the sign-in sheet's place: success closes the sheet and replaces the current route by
// the code verification; "Log In" puts a fresh sign-in page back.
class SignUpSheetPage final : public SheetPageI {
public:
    SignUpSheetPage(const tovrik_ui::CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose);
    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;
};

} // namespace tovrik
