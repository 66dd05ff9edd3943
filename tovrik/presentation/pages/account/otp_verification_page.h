#pragma once

#include "foundation/timers.h"
#include "tovrik/presentation/pages/account/account_form.h"
#include "tovrik/presentation/pages/page_scaffold.h"

namespace tovrik_ui {
class CTextButton;
}

namespace tovrik {

// The e-mail code form. In e-mail mode the code is checked at the backend and success leads to
// the items screen; in password-reset mode it is carried on to the new-password page. A new code
// may be asked for once the 60-second countdown after the last successful request has run out.
class OtpVerificationPageBody : public AccountForm {
    Q_OBJECT
public:
    static constexpr int resendCountdownSeconds = 60;

    OtpVerificationPageBody(QString email, bool isPasswordReset, QWidget *parent = nullptr);
    ~OtpVerificationPageBody() override;

    tovrik_ui::CTextInput *codeInput() const { return m_code; }
    tovrik_ui::CButton *button() const { return m_button; }
    tovrik_ui::CTextButton *resendButton() const { return m_resend; }
    AccountErrorLine *successLine() const { return m_success; }
    int countdown() const { return m_state->countdown; }

    void verify();
    void resend();

protected:
    void loadingChanged() override;

private:
    struct State {
        int countdown = 0;
    };
    void setCountdown(int seconds);
    void tick();
    void updateResend();

    QString m_email;
    bool m_isPasswordReset;
    std::shared_ptr<State> m_state = std::make_shared<State>();
    foundation::TimerHandle m_timer;
    tovrik_ui::CTextInput *m_code = nullptr;
    tovrik_ui::CButton *m_button = nullptr;
    tovrik_ui::CTextButton *m_resend = nullptr;
    AccountErrorLine *m_success = nullptr;
};

// The page of OtpVerificationRoute: a back button and the wordmark over the form.
class OtpVerificationPage : public PageScaffold {
    Q_OBJECT
public:
    OtpVerificationPage(const QString &email, bool isPasswordReset, QWidget *parent = nullptr);
    OtpVerificationPageBody *body() const { return m_body; }

private:
    OtpVerificationPageBody *m_body;
};

} // namespace tovrik
