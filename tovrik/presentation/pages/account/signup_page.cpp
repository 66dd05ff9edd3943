/*
 * Provides the sign-up form, the consent sentence with its two links, and the page and sheet that
 * frame them. Painting, height and hit-testing of the sentence all use layoutFor, so at a given
 * width they agree on where each character lies. The consent itself is held in m_ageConfirmed,
 * which the switch and the sentence both change through setAgeConfirmed. On submit the form asks
 * for the consent first, then judges the fields through AuthCredentials, and registers only when
 * both hold. The frames receive the address through a callback and go on to the code verification.
 */
#include "tovrik/presentation/pages/account/signup_page.h"

#include "foundation/logging/logger.h"
#include "tovrik/application/use_cases/account/account_use_case_providers.h"
#include "tovrik/application/use_cases/account/register_use_case.h"
#include "tovrik/domain/auth/auth_credentials.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/account/login_page.h"
#include "tovrik/presentation/pages/settings/settings_links.h"
#include "tovrik/presentation/providers/deployment_links_provider.h"
#include "tovrik/presentation/router/app_route.h"
#include "tovrik/presentation/router/app_router.h"
#include "tovrik/presentation/router/router_provider.h"
#include "tovrik_ui/animation/c_shake_animation.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/inputs/c_text_input.h"
#include "tovrik_ui/components/switch/c_switch.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"
#include "tovrik_ui/screen/form_rows.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/theme/text_styles.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

#include <utility>

namespace tovrik {

using namespace tovrik_ui;

// The sentence laid out at one width, with the character ranges of the two links.
struct AccountConsentText::Layout {
    QString text;
    // Character positions in `text`, the start included and the end excluded, as partAt tests
    // them.
    int termsStart = 0, termsEnd = 0, privacyStart = 0, privacyEnd = 0;
    std::unique_ptr<QTextLayout> lines;
    // Sum of the line heights, not rounded; heightForWidth rounds it up.
    qreal height = 0;
};

AccountConsentText::AccountConsentText(std::function<void()> onToggle, std::function<void()> onTerms, std::function<void()> onPrivacy,
                                       QWidget *parent)
    : KitWidget(parent), m_onToggle(std::move(onToggle)), m_onTerms(std::move(onTerms)), m_onPrivacy(std::move(onPrivacy))
{
    setObjectName(QStringLiteral("consentText"));
    // Without tracking, Qt sends move events only while a button is held, and the cursor would not
    // change on hovering over a link.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

// Lays the sentence out afresh on each call and caches nothing, so a change of language, colours
// or width needs no invalidation here. The price is a full text layout for every paint, mouse move
// and height query.
std::shared_ptr<AccountConsentText::Layout> AccountConsentText::layoutFor(int width) const
{
    const auto *t = texts().as<Translations>();
    auto layout = std::make_shared<Layout>();
    if (!t)
        return layout;
    const QString prefix = t->ageConfirmationPrefix(), terms = t->termsOfService(), middle = t->ageConfirmationMiddle(),
                  privacy = t->privacyPolicy();
    // The order of the four pieces is fixed, and the offsets below depend on it. With lengths of
    // 10, 5, 5 and 6 the terms cover 10 to 15 and the privacy policy 20 to 26, where 26 is also
    // the length of the whole text. A piece added here must be counted there too.
    layout->text = prefix + terms + middle + privacy;
    layout->termsStart = int(prefix.size());
    layout->termsEnd = layout->termsStart + int(terms.size());
    layout->privacyStart = layout->termsEnd + int(middle.size());
    layout->privacyEnd = layout->privacyStart + int(privacy.size());
    layout->lines = std::make_unique<QTextLayout>(layout->text, AppTextStyles::regular14().font());
    QTextCharFormat link;
    link.setForeground(scheme().primary);
    link.setFontUnderline(true);
    // A format range takes a start and a length, not an end, hence the sizes in place of termsEnd
    // and privacyEnd.
    layout->lines->setFormats({{layout->termsStart, int(terms.size()), link}, {layout->privacyStart, int(privacy.size()), link}});
    layout->lines->beginLayout();
    qreal y = 0;
    // createLine returns an invalid line once the text is used up, which ends the loop. Each line
    // is placed below the ones before it: three lines of height 20 sit at 0, 20 and 40 and leave y
    // at 60, the total height.
    for (QTextLine line = layout->lines->createLine(); line.isValid(); line = layout->lines->createLine()) {
        // The floor of 40 gives a widget that has no usable width yet a layout with sensible line
        // breaks: a width of 0 is laid out as 40.
        line.setLineWidth(std::max(width, 40));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout->lines->endLayout();
    layout->height = y;
    return layout;
}

QString AccountConsentText::plainText() const { return layoutFor(width())->text; }

// Rounded up, as rounding down could cut the last line: 50.4 becomes 51.
int AccountConsentText::heightForWidth(int width) const { return qCeil(layoutFor(width)->height); }

// The hinted width is 300 in either case; only the height follows the current width, or 300 while
// the widget has none.
QSize AccountConsentText::sizeHint() const { return {300, heightForWidth(width() > 0 ? width() : 300)}; }

// Finds the line under the point first and the character in it second, so a link broken over two
// lines is hit on both. Points outside every line, and characters outside both ranges, count as
// plain text.
AccountConsentText::Part AccountConsentText::partAt(QPointF position) const
{
    const auto layout = layoutFor(width());
    for (int i = 0; i < layout->lines->lineCount(); ++i) {
        const QTextLine line = layout->lines->lineAt(i);
        if (!line.rect().contains(position))
            continue;
        // CursorOnCharacter gives the character under the point and not the nearest gap between
        // two. With the terms at 10 to 15, a click on the right half of character 14 gives 14 and
        // hits the link, where the nearest gap would be 15 and miss it.
        const int at = line.xToCursor(position.x(), QTextLine::CursorOnCharacter);
        if (at >= layout->termsStart && at < layout->termsEnd)
            return Part::terms;
        if (at >= layout->privacyStart && at < layout->privacyEnd)
            return Part::privacy;
    }
    return Part::text;
}

QPointF AccountConsentText::pointOf(Part part) const
{
    const auto layout = layoutFor(width());
    // One past the start, so that the point falls inside the link and not on its border with the
    // text before: a link starting at 10 gives cursor position 11. The result lies one pixel right
    // of that position, at half the line's height.
    const int at = part == Part::terms ? layout->termsStart + 1 : part == Part::privacy ? layout->privacyStart + 1 : 1;
    const QTextLine line = layout->lines->lineForTextPosition(at);
    return {line.cursorToX(at) + 1, line.y() + line.height() / 2};
}

void AccountConsentText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The pen colours only the plain words; the links keep the foreground set in their own format.
    painter.setPen(scheme().textStyles.regular14Secondary().color.value_or(Qt::black));
    layoutFor(width())->lines->draw(&painter, QPointF(0, 0));
}

void AccountConsentText::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(partAt(event->position()) == Part::text ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void AccountConsentText::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt keeps sending events to the pressed widget while the button is held, so a release can
    // arrive from outside. Ignoring it lets the user call off a click by dragging away.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    switch (partAt(event->position())) {
    case Part::terms:
        if (m_onTerms)
            m_onTerms();
        break;
    case Part::privacy:
        if (m_onPrivacy)
            m_onPrivacy();
        break;
    case Part::text:
        if (m_onToggle)
            m_onToggle();
        break;
    }
}

SignUpPageBody::SignUpPageBody(std::function<void(const QString &)> onSignUpSuccess, std::function<void()> onLogIn, QWidget *parent)
    : AccountForm(parent), m_onSignUpSuccess(std::move(onSignUpSuccess))
{
    setObjectName(QStringLiteral("signUpPageBody"));
    const auto edited = [this](const QString &) { showFieldErrors(); };
    // emailField sets m_email through the pointer, and the shaking wrapper around it is what goes
    // into the column; the form therefore keeps both, one for reading the text and one for the
    // animation.
    m_emailShake = account_parts::shaking(account_parts::emailField(&m_email, edited));
    // No edit handler here, unlike the other inputs, because showFieldErrors sets no message on
    // the nickname.
    m_nickname = new CTextInput({.hint = localised(&Translations::nicknameHelper)});
    m_nickname->setObjectName(QStringLiteral("nicknameInput"));
    m_password = account_parts::passwordInput(localised(&Translations::enterPassword), edited);
    m_password->setObjectName(QStringLiteral("passwordInput"));
    m_passwordShake = account_parts::shaking(m_password);
    m_confirm = account_parts::passwordInput(localised(&Translations::enterPassword), edited);
    m_confirm->setObjectName(QStringLiteral("confirmInput"));
    m_confirmShake = account_parts::shaking(m_confirm);

    // The consent row: the switch, and the sentence whose links open the deployment's documents.
    m_switch = new CSwitch(false, [this](bool value) { setAgeConfirmed(value); });
    m_switch->setObjectName(QStringLiteral("consentSwitch"));
    const QPointer<SignUpPageBody> self(this);
    // Turns a getter of DeploymentLinks into a click handler. The provider is read at the click
    // and not now, so the address opened belongs to the deployment set at that moment.
    const auto open = [self](QUrl (DeploymentLinks::*address)() const) {
        return [self, address] {
            if (self)
                openIfPossible(self, (ProviderScope::of(self).read(deploymentLinksProvider).*address)());
        };
    };
    // The toggle reads m_ageConfirmed when clicked, so it flips the current state, whether that
    // was last set by the switch or by the sentence.
    m_consentText = new AccountConsentText([this] { setAgeConfirmed(!m_ageConfirmed); }, open(&DeploymentLinks::termsOfServiceUrl),
                                           open(&DeploymentLinks::privacyPolicyUrl));
    // The switch and the sentence share one wrapper, so the row shakes as a whole. The switch is
    // aligned to the top to stay beside the first line when the sentence wraps.
    m_consentShake = account_parts::shaking(Row{aligned(m_switch, Qt::AlignTop), grow(m_consentText)}.spacing(12).widget());
    m_consentShake->setObjectName(QStringLiteral("consentShake"));

    auto *line = new AccountErrorLine(true, 16);
    setErrorLine(line);
    m_button = account_parts::mainButton(localised(&Translations::signUp), [this] { submit(); });

    Column{account_parts::heading(localised(&Translations::signUp), localised(&Translations::signUpDescription)),
           gap(32),
           formRows({{{}, {}, m_emailShake},
                     {localised(&Translations::nickname), {}, m_nickname},
                     {localised(&Translations::password), {}, m_passwordShake},
                     {localised(&Translations::confirmPassword), {}, m_confirmShake},
                     {{}, {}, m_consentShake}},
                    24),
           line,
           gap(24),
           account_parts::infoLine(localised(&Translations::signupInfoLocalDataMigration)),
           gap(24),
           m_button,
           gap(16),
           account_parts::linkRow(localised(&Translations::alreadyHaveAccount), localised(&Translations::logIn), std::move(onLogIn), "logInButton")}
        .attachTo(this);
}

// The one place where the consent changes, for the switch, the sentence and callers from outside
// alike; setting m_ageConfirmed directly would leave the switch and the error line behind.
void SignUpPageBody::setAgeConfirmed(bool confirmed)
{
    m_ageConfirmed = confirmed;
    // Writes to the switch only when it differs, so a change that came from the switch is not sent
    // back to it.
    if (m_switch->value() != confirmed)
        m_switch->setValue(confirmed);
    // Takes the error line down only if it was raised for the consent, leaving other messages
    // alone. The order of the two conditions matters: withdrawing the consent must not reset the
    // flag, or a later confirmation would leave the message standing.
    if (confirmed && std::exchange(m_showsAgeError, false))
        showError(std::nullopt);
}

void SignUpPageBody::showFieldErrors()
{
    if (!isSubmitted())
        return;
    const AuthCredentials credentials{.email = m_email->text(), .password = m_password->text(), .confirmPassword = m_confirm->text()};
    // Every field is written on each call, with an empty text where there is no error, so that
    // corrected fields lose their old message.
    m_email->setErrorText(messageOf(credentials.emailError()).value_or(UiText()));
    m_password->setErrorText(messageOf(credentials.passwordError()).value_or(UiText()));
    m_confirm->setErrorText(messageOf(credentials.confirmPasswordError()).value_or(UiText()));
}

void SignUpPageBody::submit()
{
    // Must precede showFieldErrors, which does nothing on an unsubmitted form.
    markSubmitted();
    showFieldErrors();
    // The consent is asked for before the fields decide anything. With a bad e-mail and no
    // consent, the e-mail already shows its message from the call above, but only the consent row
    // shakes.
    if (!m_ageConfirmed) {
        showError(localised(&Translations::ageConfirmationRequired));
        m_showsAgeError = true;
        shake(m_consentShake);
        return;
    }
    const AuthCredentials credentials{.email = m_email->text(), .password = m_password->text(), .confirmPassword = m_confirm->text()};
    const QString nickname = m_nickname->text().trimmed();
    if (credentials.isValidForSignup()) {
        if (nickname.isEmpty())
            return;
        // The trimmed address is the one registered and also the one handed to the frame, so the
        // code verification works with the same string. The password is sent exactly as typed.
        const QString email = m_email->text().trimmed();
        const auto useCase = ProviderScope::of(this).read(registerUseCaseProvider);
        request(m_button, useCase->call(email, nickname, m_password->text()), [onSuccess = m_onSignUpSuccess, email](const AuthResult &) {
            if (onSuccess)
                onSuccess(email);
        });
        return;
    }
    // Separate tests and not a chain, so that all fields at fault shake together.
    if (credentials.emailError())
        shake(m_emailShake);
    if (credentials.passwordError())
        shake(m_passwordShake);
    if (credentials.confirmPasswordError())
        shake(m_confirmShake);
}

void SignUpPageBody::loadingChanged()
{
    m_button->setLabel(isLoading() ? localised(&Translations::loading) : localised(&Translations::signUp));
}

SignupPage::SignupPage(QWidget *parent) : PageScaffold(parent)
{
    setObjectName(QStringLiteral("signupPage"));
    const QPointer<SignupPage> self(this);
    m_body = new SignUpPageBody([self](const QString &email) { account_parts::replaceRoute(self, OtpVerificationRoute(email)); },
                                [self] { account_parts::replaceRoute(self, LoginRoute()); });
    account_parts::fillFullPage(this, account_parts::leaveButton(this, true), true, m_body);
}

SignUpSheetPage::SignUpSheetPage(const CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose)
    : SheetPageI(colorScheme, canBack, std::move(onClose))
{
}

PagedSheetPage SignUpSheetPage::build(foundation::ProviderContainer &container) const
{
    const foundation::LoggerPtr logger = container.read(loggerProvider);
    logger->debug(QStringLiteral("Building signup sheet page"));
    // Read while the container is at hand, because the callbacks below run later and must not hold
    // on to the reference. The router is kept weakly and locked at use.
    const std::weak_ptr<AppRouter> router = container.read(routerProvider);
    const std::function<void()> close = onClose();
    EasySliverSheetPage::Options options;
    options.id = QStringLiteral("signup_sheet");
    return EasySliverSheetPage(
        [close, logger, router](ViewRef &ref) {
            const QPointer<QWidget> view(ref.view());
            auto *body = new SignUpPageBody(
                [logger, close, router](const QString &email) {
                    logger->info(QStringLiteral("Signup successful from sheet, navigating to OTP verification"));
                    if (close)
                        close();
                    if (const AppRouterPtr r = router.lock())
                        r->replace(OtpVerificationRoute(email));
                },
                [logger, close, view] {
                    logger->info(QStringLiteral("Replacing signup sheet with login sheet"));
                    // Theme and scope are taken from the view at the click, so the sign-in page is
                    // built with the colours in force then. It gets the same close callback and
                    // can thus close this sheet; with the view gone nothing happens.
                    if (PagedModalSheet *sheet = view ? PagedModalSheet::of(view) : nullptr)
                        sheet->replaceAllPages({LoginSheetPage(AppTheme::of(view), false, close).build(ProviderScope::of(view))});
                });
            return QList<QWidget *>{body};
        },
        [header = header()](ViewRef &) { return header.build(localised(&Translations::signUp)); }, options);
}

} // namespace tovrik
