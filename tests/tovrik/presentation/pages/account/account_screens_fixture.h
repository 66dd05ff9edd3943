/*
 * Gives the account screen tests a common ground: real forms and use cases run against an
 * in-memory account gateway. The fixture installs the gateway and other fakes as provider
 * overrides, and creates the router afterwards, because its guards need the finished container. A
 * test scripts failures or sets hold before it presses a button; the press helpers then run the
 * event loop until the request has answered or is parked. Forms are mounted apart from the router,
 * whose pages are blank widgets, so navigation is checked by route names.
 */
#pragma once

#include "../../app_texts.h"
#include "../../screen_register.h"

#include "support/platform/fake_platform_services.h"
#include "support/screen/screen_test.h"

#include "tovrik/core/timing_providers.h"
#include "tovrik/domain/repositories/auth_api_repository.h"
#include "tovrik/infrastructure/auth/auth_manager.h"
#include "tovrik/infrastructure/auth/auth_providers.h"
#include "tovrik/infrastructure/backend/backend_providers.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/platform/platform_providers.h"
#include "tovrik/presentation/router/app_router.h"
#include "tovrik/presentation/router/auth_guard.h"
#include "tovrik/presentation/router/onboarding_guard.h"
#include "tovrik/presentation/router/router_provider.h"
#include "tovrik_ui/animation/c_shake_animation.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/feedback/c_flash_bar.h"
#include "tovrik_ui/components/inputs/c_text_input.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPromise>
#include <QTest>

namespace accounttest {

using Unit = foundation::Unit;

// The error a field shows (empty for none).
inline QString errorOf(tovrik_ui::CTextInput *input) { return input->hasError() ? input->textOf(input->options().errorText) : QString(); }

// The account gateway the use cases talk to: records what each operation was asked, and answers
// with success, the scripted failure, or (while `hold` is set) not until release().
class ScriptedAuthApi final : public tovrik::AuthApiRepository {
public:
    // Common path of the operations that are not forwarded. The call is recorded first, so a
    // failed or held one counts as a request too. The outcome is fixed here: changing failures
    // between the call and release() does not alter an answer already parked.
    template <typename T>
    tovrik::AuthTask<T> answer(const QString &operation, const QStringList &arguments, T value)
    {
        calls.append(operation + u'(' + arguments.join(u',') + u')');
        using Result = foundation::Either<tovrik::AuthErrorPtr, T>;
        // A name that was not scripted gives a null pointer, which means success in both branches.
        const tovrik::AuthErrorPtr error = failures.value(operation);
        if (hold) {
            // QPromise can be moved but not copied, while std::function needs a copyable callable,
            // so the promise is shared. The parked lambda also keeps it alive; a promise destroyed
            // unfinished would cancel the future.
            auto promise = std::make_shared<QPromise<Result>>();
            promise->start();
            const QFuture<Result> future = promise->future();
            held.append([promise, error, value] {
                promise->addResult(error ? Result::left(error) : Result::right(value));
                promise->finish();
            });
            return tovrik::AuthTask<T>([future] { return future; });
        }
        return tovrik::AuthTask<T>::of(error ? Result::left(error) : Result::right(value));
    }
    void release()
    {
        // Cleared before the answers go out, so a request started by one of them is answered at
        // once. A test that wants to hold a later request must set hold again.
        hold = false;
        // The list is emptied before the loop, so an answer that leads to new entries in held
        // cannot change the list being walked.
        const auto pending = std::exchange(held, {});
        for (const auto &finish : pending)
            finish();
    }

    tovrik::AuthTask<tovrik::AuthResult> signIn(const QString &email, const QString &password) override
    {
        // A forwarded call skips answer(), so it is missing from calls, and neither failures nor
        // hold affects it.
        if (forward)
            return forward->signIn(email, password);
        return answer("signIn", {email, password}, tovrik::AuthResult{});
    }
    tovrik::AuthTask<tovrik::AuthResult> signUp(const QString &email, const QString &name, const QString &password) override
    {
        return answer("signUp", {email, name, password}, tovrik::AuthResult{});
    }
    tovrik::AuthTask<tovrik::AuthResult> getSession() override { return answer("getSession", {}, tovrik::AuthResult{}); }
    tovrik::AuthTask<Unit> signOut() override { return answer("signOut", {}, foundation::unit); }
    tovrik::AuthTask<Unit> sendVerificationOtp(const QString &email, const QString &type) override
    {
        return answer("sendVerificationOtp", {email, type}, foundation::unit);
    }
    tovrik::AuthTask<Unit> verifyEmailOtp(const QString &email, const QString &otp) override
    {
        if (forward)
            return forward->verifyEmailOtp(email, otp);
        return answer("verifyEmailOtp", {email, otp}, foundation::unit);
    }
    tovrik::AuthTask<Unit> requestPasswordResetOtp(const QString &email) override
    {
        return answer("requestPasswordResetOtp", {email}, foundation::unit);
    }
    tovrik::AuthTask<Unit> resetPasswordWithOtp(const QString &email, const QString &password, const QString &otp) override
    {
        return answer("resetPasswordWithOtp", {email, password, otp}, foundation::unit);
    }
    tovrik::AuthTask<tovrik::Organization> createOrganization(const QString &name, const QString &slug, bool doesVerification) override
    {
        tovrik::Organization created;
        created.id = QStringLiteral("org-created");
        created.name = name;
        created.slug = slug;
        created.doesVerification = doesVerification;
        return answer("createOrganization", {name, slug, doesVerification ? "verify" : "no-verify"}, created);
    }
    tovrik::AuthTask<tovrik::Organization> updateOrganization(const QString &organizationId, const std::optional<QString> &name,
                                                              std::optional<bool> doesVerification) override
    {
        // Three states stay apart in the record: a dash means the value was not passed, which
        // differs from an explicit false. For org-1 with no name and verification true, the entry
        // reads updateOrganization(org-1,-,true).
        const QString verification = doesVerification ? (*doesVerification ? QStringLiteral("true") : QStringLiteral("false")) : QStringLiteral("-");
        tovrik::Organization stored;
        stored.id = organizationId;
        stored.name = name.value_or(QStringLiteral("Stored Name"));
        stored.doesVerification = doesVerification.value_or(false);
        return answer("updateOrganization", {organizationId, name.value_or(QStringLiteral("-")), verification}, stored);
    }
    tovrik::AuthTask<Unit> inviteMember(const QString &email, const QString &organizationId, const QString &role) override
    {
        return answer("inviteMember", {email, organizationId, role}, foundation::unit);
    }
    tovrik::AuthTask<Unit> acceptInvitation(const QString &invitationId) override
    {
        if (forward)
            return forward->acceptInvitation(invitationId);
        return answer("acceptInvitation", {invitationId}, foundation::unit);
    }
    tovrik::AuthTask<Unit> removeMember(const QString &memberIdOrEmail, const QString &organizationId) override
    {
        if (forward)
            return forward->removeMember(memberIdOrEmail, organizationId);
        return answer("removeMember", {memberIdOrEmail, organizationId}, foundation::unit);
    }
    tovrik::AuthTask<Unit> updateMemberRole(const QString &memberId, const QString &organizationId, tovrik::MemberRole role) override
    {
        return answer("updateMemberRole", {memberId, organizationId, foundation::enumName(role)}, foundation::unit);
    }
    tovrik::AuthTask<Unit> transferOwnership(const QString &newOwnerMemberId, const QString &organizationId) override
    {
        return answer("transferOwnership", {newOwnerMemberId, organizationId}, foundation::unit);
    }

    // The calls in order, each "operation(arguments)"; only the account operations count.
    QStringList requests() const
    {
        // Session lookups are dropped by prefix, so tests can compare the whole list without
        // depending on how often the session was read.
        QStringList shown;
        for (const QString &call : calls)
            if (!call.startsWith(QLatin1String("getSession")))
                shown << call;
        return shown;
    }

    QStringList calls;
    // Keyed by the bare operation name, such as signIn. An entry stays in force for later calls
    // until the test removes it.
    QHash<QString, tovrik::AuthErrorPtr> failures;
    // When set, signing in, checking a code, removing a member and accepting an invitation go to
    // this gateway (a real one over a loopback backend).
    std::shared_ptr<tovrik::AuthApiRepository> forward;
    bool hold = false;
    // One closure for each parked answer, in call order. The press helpers take a non-empty list
    // as the sign that the request has arrived and will not finish by itself.
    QList<std::function<void()>> held;

private:
    template <typename T>
    static tovrik::AuthTask<T> unused()
    {
        return tovrik::AuthTask<T>::of(foundation::Either<tovrik::AuthErrorPtr, T>::left(std::make_shared<tovrik::AuthUnexpectedError>()));
    }
};

// The local steps of signing in and up, done at once.
class InstantAuthManager final : public tovrik::AuthManager {
public:
    QFuture<void> onLogin() override { return QtFuture::makeReadyFuture(); }
    QFuture<void> onRegistration() override { return QtFuture::makeReadyFuture(); }
    QFuture<void> onLogout() override { return QtFuture::makeReadyFuture(); }
    QFuture<tovrik::UnsentChanges> uploadPendingChanges() override { return QtFuture::makeReadyFuture(tovrik::UnsentChanges{}); }
};

// A base class and not a member, because bases are built in the order they are listed: reg exists
// before ScreenTest and before the constructor body asks for its overrides, and it is destroyed
// after ScreenTest.
struct WithAccountRegister {
    static tovrik::LocalSettings onboarded()
    {
        tovrik::LocalSettings settings;
        settings.hasSeenOnboarding = true;
        return settings;
    }
    testsupport::ScreenRegister reg{onboarded()};
};

// Screens of the account flows over the real use cases, a scripted gateway, a router whose pages
// are named placeholders, and a fake URL opener.
class AccountScreenTest : protected WithAccountRegister, public testsupport::ScreenTest {
protected:
    // `extra` overrides come after the fixture's own (a screen's streams).
    explicit AccountScreenTest(std::vector<foundation::ProviderOverride> extra = {})
    {
        auto overrides = reg.overrides();
        overrides.insert(overrides.end(), extra.begin(), extra.end());
        // The cast gives the pointer its interface type. It is still the object in the api member,
        // so failures set later by a test reach the use cases.
        overrides.push_back(tovrik::authApiRepositoryProvider.overrideWithValue(std::static_pointer_cast<tovrik::AuthApiRepository>(api)));
        overrides.push_back(tovrik::authManagerProvider.overrideWithValue(std::static_pointer_cast<tovrik::AuthManager>(std::make_shared<InstantAuthManager>())));
        overrides.push_back(tovrik::urlLauncherProvider.overrideWithValue(std::static_pointer_cast<tovrik::UrlLauncher>(launcher)));
        overrides.push_back(tovrik::vibrationServiceProvider.overrideWithValue(std::make_shared<platformfakes::FakeVibrationService>()));
        overrides.push_back(tovrik::audioPlayerProvider.overrideWithValue(std::make_shared<platformfakes::FakeAudioPlayer>()));
        overrides.push_back(tovrik::envFileProvider.overrideWithValue(
            tovrik::EnvFile::parse("PRIVACY_POLICY_URL=https://example.org/privacy\nTERMS_OF_SERVICE_URL=https://example.org/terms")));
        // Timers and clock are those of the base fixture, so screens and tests share one time and
        // a countdown can be driven without waiting.
        overrides.push_back(tovrik::timersProvider.overrideWithValue(std::static_pointer_cast<foundation::Timers>(timers)));
        overrides.push_back(tovrik::clockProvider.overrideWithValue(std::static_pointer_cast<foundation::Clock>(clock)));
        // Given as a function because the router does not exist yet: it needs container(), and the
        // container needs these overrides. The lambda reads the member when the provider is used,
        // so a read before the assignment at the end of this constructor would get a null pointer.
        overrides.push_back(tovrik::routerProvider.overrideWith([this](foundation::Ref &) { return router; }));
        overrideProviders(std::move(overrides));
        setTexts(testsupport::appTexts());
        host().setMargins(0);
        router = std::make_shared<tovrik::AppRouter>(
            std::make_shared<tovrik::AuthGuard>(container()), std::make_shared<tovrik::OnboardingGuard>(container()),
            [](const tovrik::AppRoute &route, bool) {
                auto *page = new QWidget;
                page->setObjectName(route.name());
                return page;
            },
            reg.settings.logger);
    }
    ~AccountScreenTest() override
    {
        // Answers still parked at the end of a test are let go while the router and the base
        // fixture are alive. Members of derived fixtures are already destroyed here, so a test
        // whose callbacks write to them has to release before it ends.
        api->release();
        settle();
    }

    // Replaces the field's text as typing does (committed through the input method, so letters
    // beyond ASCII arrive too).
    void type(tovrik_ui::CTextInput *input, const QString &text)
    {
        QLineEdit *edit = input->lineEdit();
        edit->setFocus();
        // The commit replaces the selection; without it, new text would be added to what an
        // earlier call left in the field.
        edit->selectAll();
        if (text.isEmpty()) {
            QTest::keyClick(edit, Qt::Key_Backspace);
            return;
        }
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(edit, &event);
    }
    // A press, and the request it started until it answers or is held (the use cases write the
    // settings on their own thread first).
    void press(tovrik_ui::CButton *button)
    {
        pressOnly(button);
        settle();
        // The spinner child marks a running request. A held request keeps its spinner, so the
        // second condition ends the wait at once instead of after 3000 ms.
        testsupport::processEventsUntil([&] { return !button->findChild<QWidget *>("taskSpinner") || !api->held.isEmpty(); }, 3000);
        settle();
    }
    void tap(QWidget *widget, QPoint at = {})
    {
        // QPoint::isNull() is true for (0, 0), so that point means the centre too, and the exact
        // top left corner cannot be aimed at.
        QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
        settle();
        // Looked up after the click, because the tap may have replaced the page and its button
        // with it. Screens without a main button skip the wait.
        if (auto *button = window()->findChild<tovrik_ui::CButton *>("mainButton"))
            testsupport::processEventsUntil([&] { return !button->findChild<QWidget *>("taskSpinner") || !api->held.isEmpty(); }, 3000);
        settle();
    }
    QWidget *window() { return &host(); }
    // Lets the held answers go and waits until the form's request has ended.
    void release()
    {
        api->release();
        settle();
        if (auto *button = window()->findChild<tovrik_ui::CButton *>("mainButton"))
            testsupport::processEventsUntil([&] { return !button->findChild<QWidget *>("taskSpinner"); }, 3000);
        settle();
    }
    static tovrik_ui::TextTable czechTexts()
    {
        static const tovrik_ui::TextTable texts = [] {
            const tovrik::AppLocale locale(tovrik::AppLocale::cs);
            return tovrik_ui::TextTable::of(testsupport::await(locale.build()), locale.languageCode());
        }();
        return texts;
    }
    // Screenshots in English and, as "<name>-czech", in Czech; English again after.
    void shots(const QString &name)
    {
        // Mounted forms change their texts in place, so both images show the same state. Ending in
        // English lets assertions after a shot compare English texts.
        shoot(name);
        setTexts(czechTexts());
        shoot(name + QStringLiteral("-czech"));
        setTexts(testsupport::appTexts());
    }
    // A press whose queued work has not run yet.
    void pressOnly(tovrik_ui::CButton *button) { QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center()); }
    // The flash bars shown on the window.
    QList<tovrik_ui::CFlashBar *> flashBars() { return host().window()->findChildren<tovrik_ui::CFlashBar *>(); }
    bool logMentions(const QString &secret) const
    {
        for (const foundation::LogRecord &record : reg.settings.logger->history())
            if (record.displayText().contains(secret))
                return true;
        return false;
    }

    std::shared_ptr<ScriptedAuthApi> api = std::make_shared<ScriptedAuthApi>();
    std::shared_ptr<platformfakes::FakeUrlLauncher> launcher = std::make_shared<platformfakes::FakeUrlLauncher>();
    // Null until the end of the constructor. The overridden provider hands out this same pointer,
    // so tests see the stack that the screens change.
    std::shared_ptr<tovrik::AppRouter> router;
};

} // namespace accounttest
