#pragma once

#include "foundation/task.h"
#include "tovrik_ui/animation/timed_animation.h"
#include "tovrik_ui/screen/run.h"
#include "tovrik_ui/theme/kit_widget.h"

#include <QPointer>

#include <exception>
#include <functional>
#include <optional>

namespace tovrik_ui {
class CButton;
class CShakeAnimation;
class CTextInput;
class CTextController;
} // namespace tovrik_ui

namespace tovrik {

class AppRoute;
class PageScaffold;
class ValidationError;

// The error line of the account forms: a message in regular 14 in the scheme's error red (or the
// role given) with a gap above it. The message is kept as a text of the table, so it follows a
// language switch. An animated line fades in and out linearly over 150 ms while the space it takes
// grows or shrinks with an ease-out cubic curve; otherwise it appears and goes at once.
class AccountErrorLine : public tovrik_ui::KitWidget {
    Q_OBJECT
public:
    static constexpr int animationMs = 150;
    using Role = const QColor tovrik_ui::CustomColorScheme::*;

    AccountErrorLine(bool animated, int gapAbove, Role textColor = &tovrik_ui::CustomColorScheme::error, QWidget *parent = nullptr);

    void setMessage(const std::optional<tovrik_ui::UiText> &message);
    bool hasMessage() const { return m_message.has_value(); }
    // The message in the tree's language (empty while none is set).
    QString text() const;
    // How much of the line shows: 0 hidden, 1 shown.
    qreal shownFraction() const { return m_fraction; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int fullHeight(int width) const;

    bool m_animated;
    int m_gap;
    Role m_color;
    std::optional<tovrik_ui::UiText> m_message;
    // The text shown while the line hides again.
    tovrik_ui::UiText m_lastText;
    qreal m_from = 0, m_to = 0, m_fraction = 0;
    tovrik_ui::TimedAnimation m_animation;
};

// What the account forms share: the submitted flag, the shakes of invalid fields, the error line
// and the one request a form runs at a time through its main button.
class AccountForm : public tovrik_ui::KitWidget {
    Q_OBJECT
public:
    explicit AccountForm(QWidget *parent = nullptr);

    bool isSubmitted() const { return m_submitted; }
    bool isLoading() const { return m_loading; }
    AccountErrorLine *errorLine() const { return m_errorLine; }

    // The text of a validation failure in the tree's language (none for none).
    static std::optional<tovrik_ui::UiText> messageOf(const std::shared_ptr<const ValidationError> &error);
    // The message a failed request shows: its localised title, ": " and its description; an
    // account failure is kept and rendered each time it is shown.
    static tovrik_ui::UiText failureText(const std::exception_ptr &failure);

protected:
    // The line is made by the form, which places it.
    void setErrorLine(AccountErrorLine *line) { m_errorLine = line; }
    void markSubmitted() { m_submitted = true; }
    // Shakes `field` again: its trigger drops at once and rises in a task queued after this one.
    void shake(tovrik_ui::CShakeAnimation *field);
    void showError(const std::optional<tovrik_ui::UiText> &message);

    // Runs the form's request with `button` showing "Loading..." and its spinner; a failure goes to
    // the error line (no flash bar), the value to `onSuccess`.
    template <typename R>
    void request(tovrik_ui::CButton *button, const foundation::Task<R> &task,
                 std::function<void(const typename tovrik_ui::detail::TaskOutcome<R>::Value &)> onSuccess)
    {
        if (m_loading)
            return;
        beginRequest(button);
        const QPointer<AccountForm> self(this);
        tovrik_ui::run<R>(
            button, task,
            [self, onSuccess](const typename tovrik_ui::detail::TaskOutcome<R>::Value &value) {
                if (!self)
                    return;
                self->endRequest();
                if (onSuccess)
                    onSuccess(value);
            },
            [self](const std::exception_ptr &failure) {
                if (!self)
                    return;
                self->endRequest();
                self->showError(failureText(failure));
            });
    }
    // A request starts or ends; the form's views (the main button's label) follow isLoading().
    virtual void loadingChanged() {}

private:
    void beginRequest(tovrik_ui::CButton *button);
    void endRequest();

    bool m_submitted = false;
    bool m_loading = false;
    AccountErrorLine *m_errorLine = nullptr;
};

// The parts the account screens build alike.
namespace account_parts {

// The product wordmark: "Tov" in the primary and "rik" in the tertiary text colour, bold 20.
QWidget *wordmark();
// A title in the large heading style with its description under it.
QWidget *heading(const tovrik_ui::UiText &title, const tovrik_ui::UiText &description);
// A field sitting in a shake animation (never shaking on its own).
tovrik_ui::CShakeAnimation *shaking(QWidget *field);
// An obscured password field whose eye icon shows and hides the text.
tovrik_ui::CTextInput *passwordInput(const tovrik_ui::UiText &hint, std::function<void(const QString &)> onChanged);
// A field with its label above it.
QWidget *labelled(const tovrik_ui::UiText &label, QWidget *field);
// An e-mail field with its label above it.
QWidget *emailField(tovrik_ui::CTextInput **input, std::function<void(const QString &)> onChanged);
// A centred row of a text and a text button.
QWidget *linkRow(const tovrik_ui::UiText &text, const tovrik_ui::UiText &action, std::function<void()> onTap, const char *actionName);
// The primary main button of a form, full width.
tovrik_ui::CButton *mainButton(const tovrik_ui::UiText &label, std::function<void()> onPressed);
// An information line with the info icon.
QWidget *infoLine(const tovrik_ui::UiText &text);

// The leading button of a full account page: leaves the page's route, or, with no route below
// it (after a sign-up from a sheet, after a reset), replaces it by the items screen. `close`
// picks the close icon of the sheet headers, else their back arrow.
QWidget *leaveButton(QWidget *page, bool close);
// Fills a full account page: the leading button with the wordmark beside it (`wordmarkBeside`) or
// under it, then `body` scrolling below, 24 from the sides.
void fillFullPage(PageScaffold *page, QWidget *leading, bool wordmarkBeside, QWidget *body);
// Navigation of the router of the tree `context` is shown in (nothing outside one).
void pushRoute(QWidget *context, const AppRoute &route);
void replaceRoute(QWidget *context, const AppRoute &route);
void replaceAllRoutes(QWidget *context, const QList<AppRoute> &routes);
void popRoute(QWidget *context);

} // namespace account_parts

} // namespace tovrik
