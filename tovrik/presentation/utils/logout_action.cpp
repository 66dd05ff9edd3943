#include "tovrik/presentation/utils/logout_action.h"

#include "foundation/futures.h"
#include "foundation/logging/logger.h"
#include "foundation/on_settled.h"
#include "tovrik/application/facades/logout_facade.h"
#include "tovrik/application/use_cases/account/account_use_case_providers.h"
#include "tovrik/domain/errors/auth_error.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/presentation/app/refused_changes_bar.h"
#include "tovrik/presentation/app/sign_out_progress.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/providers/i18n_providers.h"
#include "tovrik_ui/components/dialogs/confirm_dialog.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"
#include "tovrik_ui/screen/run.h"
#include "tovrik_ui/screen/provider_scope.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPromise>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

namespace tovrik {

using namespace tovrik_ui;

namespace {

QFuture<void> signOutNow(QWidget *context);

// The one sign-out a window runs at a time, from the first press to the end: what it waits for
// shows over the window meanwhile. It goes with the window.
class SignOutPass final : public QObject {
public:
    explicit SignOutPass(QWidget *window) : QObject(window), m_window(window) {}
    ~SignOutPass() override { finish(); }

    // The pass still running in `window`, if any.
    static SignOutPass *of(QWidget *window)
    {
        for (QObject *child : window->children()) {
            if (auto *pass = dynamic_cast<SignOutPass *>(child); pass && !pass->m_ended)
                return pass;
        }
        return nullptr;
    }

    QWidget *window() const { return m_window; }

    // Completes when the pass has ended.
    QFuture<void> follow()
    {
        m_followers.push_back(std::make_shared<QPromise<void>>());
        m_followers.back()->start();
        return m_followers.back()->future();
    }

    // Shows what the pass waits for; with `onStay`, a way to stay signed in.
    void showWaiting(const UiText &waitingFor, std::function<void()> onStay)
    {
        if (!m_progress)
            m_progress = SignOutProgress::show(m_window);
        m_progress->setWaiting(waitingFor, std::move(onStay));
    }
    void hideWaiting()
    {
        if (m_progress)
            m_progress->close();
    }

    void end()
    {
        if (m_ended)
            return;
        m_ended = true;
        hideWaiting();
        finish();
        deleteLater();
    }

private:
    void finish()
    {
        for (const auto &follower : std::exchange(m_followers, {}))
            follower->finish();
    }

    QWidget *m_window;
    QPointer<SignOutProgress> m_progress;
    std::vector<std::shared_ptr<QPromise<void>>> m_followers;
    bool m_ended = false;
};

// What the question before signing out says: the changes the server refused on the way (they
// were undone), then the edits that signing out would lose.
QString lossText(const Translations &t, const UnsentChanges &unsent)
{
    QStringList parts;
    if (!unsent.refused.isEmpty())
        parts << refusedChangesText(t, unsent.refused);
    if (unsent.edits > 0)
        parts << t.logoutUnsentMessage(int(unsent.edits));
    return parts.join(u' ');
}

// Whether to sign out: yes at once when nothing would be lost and nothing was refused.
QFuture<bool> confirmLoss(const QPointer<QWidget> &context, const UnsentChanges &unsent)
{
    if (!unsent.needsAsking())
        return QtFuture::makeReadyFuture(true);
    if (!context)
        return QtFuture::makeReadyFuture(false);
    const bool refused = !unsent.refused.isEmpty();
    return showConfirmDialog(context, {.title = localised(refused ? &Translations::uploadRefusedTitle : &Translations::logoutUnsentTitle),
                                       .message = localised([unsent](const Translations &t) { return lossText(t, unsent); }),
                                       .confirmLabel = localised(&Translations::logoutAnyway),
                                       .confirmType = CButtonType::dangerous,
                                       .cancelLabel = localised(&Translations::logoutStay)});
}

} // namespace

QFuture<void> runLogout(QWidget *context)
{
    foundation::ProviderContainer &container = ProviderScope::of(context);
    const foundation::LoggerPtr logger = container.read(loggerProvider);
    const auto facade = container.read(logoutUseCaseProvider);
    QWidget *window = context->window();

    if (SignOutPass *running = SignOutPass::of(window)) {
        logger->info(QStringLiteral("Logout already in progress"));
        return running->follow();
    }
    logger->info(QStringLiteral("User initiated logout"));
    // Refusals told just before may be unread; those answered from here on come with the upload.
    const QList<RefusedChanges> showing = refusalsShowing(context);
    auto *pass = new SignOutPass(window);
    const QFuture<void> done = pass->follow();
    const QPointer<SignOutPass> guard = pass;
    pass->showWaiting(localised(&Translations::logoutSendingChanges), [guard, logger] {
        if (!guard)
            return;
        logger->info(QStringLiteral("Logout cancelled while sending changes"));
        guard->end();
    });
    QFuture<UnsentChanges> left;
    try {
        left = facade->uploadPendingChanges();
    } catch (...) {
        left = foundation::failedFuture<UnsentChanges>(std::current_exception());
    }
    // Continued through the pass: once it has ended (the user stayed, the window went), nothing
    // of it runs any more, and no question is asked for it.
    const QFuture<bool> asked = foundation::onSettled(left, pass, [pass, showing](UnsentChanges unsent) {
                                    unsent.refused = showing + unsent.refused;
                                    pass->hideWaiting();
                                    return confirmLoss(pass->window(), unsent);
                                }).unwrap();
    const QFuture<void> signedOut = foundation::onSettled(asked, pass, [pass, logger](bool signOut) {
                                        if (!signOut) {
                                            logger->info(QStringLiteral("Logout cancelled: unsent changes kept"));
                                            return QtFuture::makeReadyFuture();
                                        }
                                        pass->showWaiting(localised(&Translations::logoutEndingSession), {});
                                        return signOutNow(pass->window());
                                    }).unwrap();
    foundation::onFailed(foundation::onSettled(signedOut, pass, [pass] { pass->end(); }), QCoreApplication::instance(), [logger, guard] {
        logger->handle(std::current_exception(), {}, QStringLiteral("Logout failed unexpectedly"));
        if (guard)
            guard->end();
    });
    return done;
}

namespace {

QFuture<void> signOutNow(QWidget *context)
{
    foundation::ProviderContainer &container = ProviderScope::of(context);
    const foundation::LoggerPtr logger = container.read(loggerProvider);
    const TranslationsPtr translations = container.read(translationsProvider);
    const auto facade = container.read(logoutUseCaseProvider);
    const QPointer<QWidget> window = context->window();

    QFuture<foundation::Either<AuthErrorPtr, foundation::Unit>> outcome;
    try {
        outcome = facade->call().run();
    } catch (...) {
        logger->handle(std::current_exception(), {}, QStringLiteral("Logout failed unexpectedly"));
        return QtFuture::makeReadyFuture();
    }
    // Continues on the main thread whatever became of the view that asked.
    return outcome
        .then(QCoreApplication::instance(),
              [logger, translations, window](const foundation::Either<AuthErrorPtr, foundation::Unit> &result) {
                  if (!result.isLeft()) {
                      logger->info(QStringLiteral("Logout completed successfully"));
                      return;
                  }
                  const AuthErrorPtr error = result.left();
                  logger->error(QStringLiteral("Logout failed: ") + error->errorMessage(*translations).title());
                  if (!window || !window->isVisible())
                      return;
                  showFailure(window, FailurePresenter::wrap(error));
              })
        .onFailed(QCoreApplication::instance(),
                  [logger] { logger->handle(std::current_exception(), {}, QStringLiteral("Logout failed unexpectedly")); });
}

} // namespace

} // namespace tovrik
