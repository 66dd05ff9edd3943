#include "tovrik/presentation/dialogs/sheets/pages/scanning/scanning_start_flow.h"

#include "tovrik/application/services/verification_state_notifier.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/items_filter_selection_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/items_selection_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/sheet_frame.h"
#include "tovrik/presentation/router/app_route.h"
#include "tovrik/presentation/router/app_router.h"
#include "tovrik/presentation/router/router_provider.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/theme/app_theme.h"

#include "foundation/on_settled.h"

#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

namespace {

using Close = std::function<void()>;

// Starts a round through `start` (given the verification holder, watched until the round is
// stored, since an unwatched holder would be dropped and store nothing), then opens the verify
// page. A query that ended without a list starts nothing and leaves the sheet as it is; any other
// failure goes to the log.
void startRound(QWidget *sheetView, const Close &close, const std::function<QFuture<void>(VerificationStateNotifier &)> &start)
{
    foundation::ProviderContainer &container = ProviderScope::of(sheetView);
    auto watching = std::make_shared<foundation::ProviderSubscription>(
        container.listen(verificationStateProvider, [](const VerificationState &) {}));
    const LoggingServicePtr logging = container.read(loggingServiceProvider);
    const QPointer<QWidget> view = sheetView;
    // The round is stored also when the sheet has gone meanwhile (not past the container).
    const QFuture<void> started = start(container.notifier(verificationStateProvider));
    foundation::onSettled(started, container.lifetime(), [watching, view, close, logging](QFuture<void> done) {
        try {
            done.waitForFinished();
        } catch (...) {
            const std::exception_ptr failure = std::current_exception();
            if (!isNoElementFailure(failure))
                logging->handle(failure, {}, QStringLiteral("Starting a verification round failed"));
            return;
        }
        if (view)
            ScanningStartFlow::openCameraPage(view, close, VerifyScanningRoute());
    });
}

} // namespace

void ScanningStartFlow::openCameraPage(QWidget *sheetView, const Close &close, const AppRoute &route)
{
    const AppRouterPtr router = ProviderScope::of(sheetView).read(routerProvider);
    close();
    router->replaceAll({ItemsRoute(), route});
}

void ScanningStartFlow::chooseItems(QWidget *sheetView, const Close &close, VerificationSelectionMode mode)
{
    PagedModalSheet *sheet = PagedModalSheet::of(sheetView);
    if (!sheet)
        return;
    foundation::ProviderContainer &container = ProviderScope::of(sheetView);
    const CustomColorScheme &scheme = AppTheme::of(sheetView);
    const QPointer<PagedModalSheet> target = sheet;
    if (mode == VerificationSelectionMode::manualSelection) {
        ItemSelectionConfig config;
        config.colorScheme = &scheme;
        config.multiSelect = true;
        config.onClose = close;
        config.onConfirm = [target, close](const QStringList &ids) {
            if (!target)
                return;
            // Nothing chosen: an empty id list would select every item; back to the question.
            if (ids.isEmpty()) {
                target->popPage();
                return;
            }
            startRound(target, close, [ids](VerificationStateNotifier &round) { return round.initializeWithManualSelection(ids); });
        };
        SheetFrame::push(sheetView, [&](const SheetOpening &) { return ItemsSelectionSheetPage(config, true, close, ItemsFilter{}, {}).build(container); });
        return;
    }
    SheetFrame::push(sheetView, [&](const SheetOpening &) {
        return ItemsFilterSelectionSheetPage(scheme, true, close, ItemsFilter{}, [target, close](const ItemsFilter &filter) {
                   if (target)
                       startRound(target, close, [filter](VerificationStateNotifier &round) { return round.initializeWithFilter(filter); });
               }).build(container);
    });
}

} // namespace tovrik
