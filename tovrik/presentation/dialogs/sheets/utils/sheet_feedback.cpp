/*
 * Logs failed writes and shows failures over the router's navigator instead of in the sheet, which
 * may be closed by then. Each call finds that view through the provider scope of `context`, so
 * `context` itself must still exist when the call is made.
 */
#include "tovrik/presentation/dialogs/sheets/utils/sheet_feedback.h"

#include "tovrik/i18n/translations.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/router/router_provider.h"
#include "tovrik/presentation/router/app_router.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"
#include "tovrik_ui/screen/failure_presenter.h"
#include "tovrik_ui/screen/run.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/theme/app_theme.h"

#include <QStackedWidget>

namespace tovrik {

using namespace tovrik_ui;

const foundation::Provider<RootFeedbackView> rootFeedbackViewProvider(
    "rootFeedbackViewProvider",
    [](foundation::Ref &ref) -> RootFeedbackView {
        // Held weakly, because this provider is kept alive and its function would otherwise keep
        // the router alive too.
        const std::weak_ptr<AppRouter> router = ref.read(routerProvider);
        return [router]() -> QWidget * {
            const AppRouterPtr r = router.lock();
            QWidget *navigator = r ? r->navigator() : nullptr;
            // isVisible() is also false when a parent widget is hidden, so a navigator in a hidden
            // window counts as no view.
            return navigator && navigator->isVisible() ? navigator : nullptr;
        };
    },
    {.keepAlive = true});

namespace {

// Looks the view up anew on each call, since the navigator may have gone or been hidden since the
// last one. May return null.
QWidget *rootView(QWidget *context)
{
    return ProviderScope::of(context).read(rootFeedbackViewProvider)();
}

} // namespace

void SheetFeedback::logWriteFailure(QWidget *context, const RepositoryErrorPtr &error, const UiText &failureText)
{
    const AppTheme *theme = AppTheme::find(context);
    // With no theme found from `context` there are no texts to resolve with; the error is still
    // logged, with an empty message.
    const QString message = theme ? failureText.resolve(theme->texts()) : QString();
    ProviderScope::of(context)
        .read(loggingServiceProvider)
        ->handle(foundation::LogError(foundation::LogErrorKind::exception, error ? error->toString() : QStringLiteral("Unknown error")), {},
                 message);
}

void SheetFeedback::reportWriteFailure(QWidget *context, const RepositoryErrorPtr &error, const UiText &failureText)
{
    // Logging comes first and does not depend on the root view, so the failure is recorded even
    // when nothing can be shown.
    logWriteFailure(context, error, failureText);
    showInRootView(context, FailurePresenter::wrap(error));
}

void SheetFeedback::showInRootView(QWidget *context, const std::exception_ptr &failure)
{
    if (QWidget *root = rootView(context))
        showFailure(root, failure);
    else
        FailurePresenter::present(failure); // at least the log has it
}

void SheetFeedback::showErrorBar(QWidget *context, const UiText &message)
{
    // Without a root view the message is dropped and, unlike in showInRootView, nothing is passed
    // on to the failure presenter.
    if (QWidget *root = rootView(context))
        CFlashBarExtension::showCErrorBar(root, message);
}

void SheetFeedback::showBatchFailure(QWidget *context, int succeeded, int failed)
{
    // The counts are captured and the sentence is put together when the bar's text is resolved.
    showErrorBar(context, localised([succeeded, failed](const Translations &t) { return t.batchOperationComplete(succeeded, failed); }));
}

} // namespace tovrik
