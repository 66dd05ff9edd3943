/*
 * Holds the pieces that account forms share: an error line that fades while opening its own space,
 * the loading state and error texts of AccountForm, and builders for fields, buttons and full
 * pages. messageOf and failureText make texts that showError can hand to the line; beginRequest
 * clears it and marks the form as loading, and endRequest ends that. A full page's content stays
 * hidden until the page is first shown. The navigation helpers look up the router from a widget
 * when called and do nothing without either.
 */
#include "tovrik/presentation/pages/account/account_form.h"

#include "tovrik/domain/errors/auth_error.h"
#include "tovrik/domain/errors/validation_error.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_back_button.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_close_button.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/page_scaffold.h"
#include "tovrik/presentation/router/app_route.h"
#include "tovrik/presentation/router/app_router.h"
#include "tovrik/presentation/router/router_provider.h"
#include "tovrik/presentation/utils/page_scroll_area.h"
#include "tovrik_ui/constants/spacing.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/form_rows.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/animation/c_shake_animation.h"
#include "tovrik_ui/animation/curves.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/buttons/c_text_button.h"
#include "tovrik_ui/components/inputs/c_info_text.h"
#include "tovrik_ui/components/inputs/c_text_input.h"
#include "tovrik_ui/theme/text_styles.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QScrollArea>
#include <QBoxLayout>

namespace tovrik {

using namespace tovrik_ui;

namespace {
// Used for both measuring and painting, so that the height reserved matches the lines as they
// wrap.
constexpr int accountLineFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
}

AccountErrorLine::AccountErrorLine(bool animated, int gapAbove, Role textColor, QWidget *parent)
    : KitWidget(parent), m_animated(animated), m_gap(gapAbove), m_color(textColor), m_animation(animationMs, curves::linear, this)
{
    setObjectName(QStringLiteral("accountErrorLine"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The fraction drives the opacity: going from 0.4 to 0, it is 0.2 at t = 0.5. The height
    // changes over the same time, so each step must also ask the layout to measure again.
    connect(&m_animation, &TimedAnimation::valueChanged, this, [this](qreal t) {
        m_fraction = m_from + (m_to - m_from) * t;
        updateGeometry();
        update();
    });
}

void AccountErrorLine::setMessage(const std::optional<UiText> &message)
{
    m_message = message;
    // The last text is kept when the message is cleared, so that there is still something to draw
    // and measure while the line closes.
    if (message)
        m_lastText = *message;
    const qreal target = message ? 1 : 0;
    if (!m_animated) {
        // A running animation has to stop first, or its next step would overwrite the values set
        // here.
        m_animation.stop();
        m_from = m_to = m_fraction = target;
    } else if (target != m_to) {
        // Starting from the current fraction lets the opacity turn round midway without a jump.
        // Replacing one message with another keeps the target at 1, so nothing restarts and only
        // the text changes.
        m_from = m_fraction;
        m_to = target;
        m_animation.start();
    }
    updateGeometry();
    update();
}

// Follows the message, not the picture: empty as soon as the message is cleared, even while the
// old text is still fading.
QString AccountErrorLine::text() const { return m_message ? textOf(*m_message) : QString(); }

int AccountErrorLine::fullHeight(int width) const
{
    const QString shown = textOf(m_lastText);
    if (shown.isEmpty())
        return 0;
    // The gap above counts only when there is text. The width is at least 1 and the height
    // practically unbounded, so the text wraps but is not cut; with a gap of 8, a text 33.2 high
    // needs 8 + 34 = 42.
    const QFontMetricsF metrics(AppTextStyles::regular14().font());
    return m_gap + qCeil(metrics.boundingRect(QRectF(0, 0, std::max(width, 1), 1e6), accountLineFlags, shown).height());
}

int AccountErrorLine::heightForWidth(int width) const
{
    // The space grows and shrinks with an ease-out curve over the same linear time as the fade.
    const qreal progress = m_animation.isRunning() ? m_animation.progress() : 1;
    const qreal eased = curves::easeOutCubic(progress);
    // At rest the space is simply the target, none or all. While running, an eased value of 0.8 on
    // the way from 0 to 1 gives a text of full height 40 a space of 32.
    const qreal space = m_animation.isRunning() ? m_from + (m_to - m_from) * eased : m_to;
    return qRound(space * fullHeight(width));
}

// Before the first layout there is no width to wrap at, so 360 stands in for it.
QSize AccountErrorLine::sizeHint() const { return {200, heightForWidth(width() > 0 ? width() : 360)}; }

void AccountErrorLine::paintEvent(QPaintEvent *)
{
    if (m_fraction <= 0)
        return;
    QPainter painter(this);
    // The text rectangle is far taller than the widget, so the clip cuts off whatever the opening
    // space does not reach yet.
    painter.setClipRect(rect());
    painter.setOpacity(m_fraction);
    painter.setFont(AppTextStyles::regular14().font());
    // m_color names a member of the scheme and is resolved at each paint, so the colour follows
    // the current theme.
    painter.setPen(scheme().*m_color);
    painter.drawText(QRectF(0, m_gap, width(), 1e6), accountLineFlags, textOf(m_lastText));
}

AccountForm::AccountForm(QWidget *parent) : KitWidget(parent) {}

// No error gives no message, which AccountErrorLine::setMessage takes as the order to close. The
// error is captured so that its text can be read again in another language.
std::optional<UiText> AccountForm::messageOf(const ValidationErrorPtr &error)
{
    if (!error)
        return std::nullopt;
    return localised([error](const Translations &t) { return error->message(t); });
}

// An exception_ptr can be examined only by rethrowing it, so `failure` must not be null. An
// authentication error may arrive as the bare pointer or wrapped in AuthErrorException; both give
// "title: description".
UiText AccountForm::failureText(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const AuthErrorPtr &error) {
        return localised([error](const Translations &t) {
            const DynamicErrorMessage message = error->errorMessage(t);
            return message.title() + QStringLiteral(": ") + message.description();
        });
    } catch (const AuthErrorException &error) {
        // The pointer is copied because the exception object may be gone by the time the text is
        // read.
        const AuthErrorPtr kept = error.error();
        return localised([kept](const Translations &t) {
            const DynamicErrorMessage message = kept->errorMessage(t);
            return message.title() + QStringLiteral(": ") + message.description();
        });
    } catch (...) {
    }
    // Other families as the application presents them (which also logs them).
    return FailurePresenter::present(failure).line();
}

void AccountForm::shake(CShakeAnimation *field)
{
    if (!field)
        return;
    // Lowered now and raised from the event loop, so a second failure in a row is again a change
    // from false to true. With the field as context, Qt drops the queued call if the field is
    // deleted first.
    field->setTrigger(false);
    QMetaObject::invokeMethod(
        field, [field] { field->setTrigger(true); }, Qt::QueuedConnection);
}

void AccountForm::showError(const std::optional<UiText> &message)
{
    // A form without an error line drops the message silently.
    if (m_errorLine)
        m_errorLine->setMessage(message);
}

void AccountForm::beginRequest(CButton *button)
{
    Q_UNUSED(button)
    m_loading = true;
    // The previous failure disappears as the new attempt starts. loadingChanged comes last so that
    // it sees the new state.
    showError(std::nullopt);
    loadingChanged();
}

void AccountForm::endRequest()
{
    // The error line is left alone, so a failure may be shown before or after this call.
    m_loading = false;
    loadingChanged();
}

namespace account_parts {

QWidget *wordmark()
{
    auto *view = new TextSpanView([](const CustomColorScheme &scheme) {
        const ColoredTextStyles &styles = scheme.textStyles;
        return TextSpan{{}, std::nullopt, {TextSpan{QStringLiteral("Tov"), styles.bold20Primary(), {}}, TextSpan{QStringLiteral("rik"), styles.bold20Tertiary(), {}}}};
    });
    view->setObjectName(QStringLiteral("wordmark"));
    view->setAlignment(Qt::AlignCenter);
    return view;
}

QWidget *heading(const UiText &title, const UiText &description)
{
    auto *titleView = TextSpanView::plain(title, [](const CustomColorScheme &s) { return s.textStyles.black24Primary(); }, true);
    titleView->setObjectName(QStringLiteral("formTitle"));
    auto *descriptionView = TextSpanView::plain(description, [](const CustomColorScheme &s) { return s.textStyles.regular16Secondary(); }, true);
    descriptionView->setObjectName(QStringLiteral("formDescription"));
    return Column{titleView, descriptionView}.spacing(Spacing::small).widget();
}

// AccountForm::shake takes this wrapper, not the field, so the caller has to keep the returned
// pointer.
CShakeAnimation *shaking(QWidget *field) { return new CShakeAnimation(field, false); }

CTextInput *passwordInput(const UiText &hint, std::function<void(const QString &)> onChanged)
{
    auto *input = new CTextInput({.hint = hint, .suffixIcon = screen_icons::eyeSlash, .onChanged = std::move(onChanged), .obscureText = true});
    // The input has to exist before its tap handler can refer to it, hence the second round of
    // options. The guard keeps the handler, stored inside the input's own options, from using a
    // deleted input.
    const QPointer<CTextInput> guard(input);
    CTextInputOptions options = input->options();
    options.onSuffixIconTap = [guard] {
        if (!guard)
            return;
        // Starts from the options as they are at the tap, so changes made since creation survive
        // the toggle. The crossed eye goes with hidden text, the open eye with readable text.
        CTextInputOptions next = guard->options();
        next.obscureText = !next.obscureText;
        next.suffixIcon = next.obscureText ? screen_icons::eyeSlash : screen_icons::eye;
        guard->setOptions(next);
    };
    input->setOptions(options);
    return input;
}

QWidget *labelled(const UiText &label, QWidget *field) { return formRows({{label, {}, field}}); }

// `input` must not be null: it receives the bare field, for reading and setting it, while the
// return value is the labelled row to lay out.
QWidget *emailField(CTextInput **input, std::function<void(const QString &)> onChanged)
{
    *input = new CTextInput({.hint = localised(&Translations::enterEmailAddress), .onChanged = std::move(onChanged),
                             .keyboardType = CKeyboardType::emailAddress});
    (*input)->setObjectName(QStringLiteral("emailInput"));
    return labelled(localised(&Translations::email), *input);
}

QWidget *linkRow(const UiText &text, const UiText &action, std::function<void()> onTap, const char *actionName)
{
    auto *button = new CTextButton(action, std::move(onTap), QMargins(4, 4, 4, 4));
    button->setObjectName(QLatin1String(actionName));
    auto *line = TextSpanView::plain(text, [](const CustomColorScheme &s) { return s.textStyles.regular14Secondary(); });
    return Row{stretch(), line, button, stretch()}.spacing(4).widget();
}

CButton *mainButton(const UiText &label, std::function<void()> onPressed)
{
    auto *button = new CButton(CButtonType::primary, CButtonSize::large, label, std::move(onPressed));
    button->setObjectName(QStringLiteral("mainButton"));
    button->setFullWidth(true);
    return button;
}

QWidget *infoLine(const UiText &text)
{
    auto *line = new CInfoText(screen_icons::info, text);
    line->setObjectName(QStringLiteral("infoLine"));
    return line;
}

namespace {
// Moves the content into the scroll area at the page's first show event, then stops listening. It
// is a child of the page and is deleted with it; the guarded pointers cover an area or content
// that goes earlier.
class AccountScrollFiller : public QObject {
public:
    AccountScrollFiller(QWidget *page, QScrollArea *scroll, QWidget *content) : QObject(page), m_scroll(scroll), m_content(content)
    {
        page->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // An area that already holds a widget is left as it is, so the content is never put in
        // twice.
        if (event->type() == QEvent::Show && m_scroll && m_content && !m_scroll->widget()) {
            setPageScrollContent(m_scroll, m_content);
            // The content was hidden explicitly, and that lasts through the change of parent until
            // it is shown again.
            m_content->show();
            watched->removeEventFilter(this);
        }
        // The event is only observed; the page must still handle it.
        return false;
    }

private:
    QPointer<QScrollArea> m_scroll;
    QPointer<QWidget> m_content;
};
} // namespace

QWidget *leaveButton(QWidget *page, bool close)
{
    const QPointer<QWidget> guard(page);
    const auto leave = [guard] {
        if (!guard)
            return;
        // The router is looked up at the tap, not when the button is made. If pop() reports false,
        // the whole stack is replaced by the items page, so the button still leads somewhere.
        const AppRouterPtr router = ProviderScope::of(guard).read(routerProvider);
        if (router && !router->pop())
            router->replaceAll({ItemsRoute()});
    };
    // The two buttons are different types, so one branch is cast to QWidget to give the
    // conditional a common type.
    QWidget *button = close ? static_cast<QWidget *>(new SheetCloseButton(leave)) : new SheetBackButton(leave);
    button->setObjectName(QStringLiteral("leaveButton"));
    return button;
}

void fillFullPage(PageScaffold *page, QWidget *leading, bool wordmarkBeside, QWidget *body)
{
    // Beside the button, the wordmark is centred in the rest of the bar.
    QWidget *top = wordmarkBeside ? Row{leading, grow(wordmark()), gap(leading->sizeHint().width())}.spacing(6).margins(Spacing::large, Spacing::large, Spacing::large, Spacing::small).widget()
                                  : Column{aligned(leading, Qt::AlignLeft), wordmark()}.spacing(Spacing::small).margins(Spacing::large, Spacing::large, Spacing::large, Spacing::small).widget();
    QWidget *content = Column{body, stretch()}.margins(Spacing::xLarge, Spacing::large, Spacing::xLarge, Spacing::xLarge).widget(page);
    // Until it moves into the scroll area the content is a direct child of the page, outside its
    // layout, and would be drawn over the other parts if visible.
    content->hide();
    QScrollArea *scroll = pageScrollArea();
    page->setParts({top, grow(scroll)});
    // The area measures what it holds, and the form measures itself only inside the window's
    // theme: the content moves in when the page is first shown.
    new AccountScrollFiller(page, scroll, content);
}

namespace {
// Runs `step` before returning, which is why the callers below may capture their arguments by
// reference. The local pointer holds the router during the step.
template <typename F>
void withRouter(QWidget *context, F step)
{
    if (!context)
        return;
    if (const AppRouterPtr router = ProviderScope::of(context).read(routerProvider))
        step(*router);
}
} // namespace

void pushRoute(QWidget *context, const AppRoute &route)
{
    withRouter(context, [&](AppRouter &router) { router.push(route); });
}

void replaceRoute(QWidget *context, const AppRoute &route)
{
    withRouter(context, [&](AppRouter &router) { router.replace(route); });
}

void replaceAllRoutes(QWidget *context, const QList<AppRoute> &routes)
{
    withRouter(context, [&](AppRouter &router) { router.replaceAll(routes); });
}

void popRoute(QWidget *context)
{
    // The result of pop() is ignored: unlike the leave button, this has no fallback page.
    withRouter(context, [](AppRouter &router) { router.pop(); });
}

} // namespace account_parts

} // namespace tovrik
