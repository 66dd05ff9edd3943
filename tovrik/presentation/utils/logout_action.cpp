#include "tovrik/presentation/utils/logout_action.h"

#include "foundation/futures.h"
#include "foundation/logging/logger.h"
#include "tovrik/application/facades/logout_facade.h"
#include "tovrik/application/use_cases/account/account_use_case_providers.h"
#include "tovrik/domain/errors/auth_error.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/presentation/app/refused_changes_bar.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/providers/i18n_providers.h"
#include "tovrik_ui/components/dialogs/confirm_dialog.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"
#include "tovrik_ui/screen/run.h"
#include "tovrik_ui/screen/provider_scope.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace tovrik {

using namespace tovrik_ui;

namespace {

QFuture<void> signOutNow(QWidget *context);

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
    const QPointer<QWidget> asker = context;

    logger->info(QStringLiteral("User initiated logout"));
    // Refusals told just before may be unread; those answered from here on come with the upload.
    const QList<RefusedChanges> showing = refusalsShowing(context);
    QFuture<UnsentChanges> left;
    try {
        left = facade->uploadPendingChanges();
    } catch (...) {
        left = foundation::failedFuture<UnsentChanges>(std::current_exception());
    }
    return left
        .then(QCoreApplication::instance(),
              [asker, showing](UnsentChanges unsent) {
                  unsent.refused = showing + unsent.refused;
                  return confirmLoss(asker, unsent);
              })
        .unwrap()
        .then(QCoreApplication::instance(),
              [asker, logger](bool signOut) {
                  if (!signOut) {
                      logger->info(QStringLiteral("Logout cancelled: unsent changes kept"));
                      return QtFuture::makeReadyFuture();
                  }
                  if (!asker)
                      return QtFuture::makeReadyFuture();
                  return signOutNow(asker);
              })
        .unwrap()
        .onFailed(QCoreApplication::instance(),
                  [logger] { logger->handle(std::current_exception(), {}, QStringLiteral("Logout failed unexpectedly")); });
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
