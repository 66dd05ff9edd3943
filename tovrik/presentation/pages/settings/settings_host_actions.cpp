/*
 * Connects the taps of the settings page to what they open, and starts the feature tour. The
 * actions hold guarded pointers and look their providers up at the tap, so making them reads
 * nothing. The body comes in a shared cell that is tested at each use.
 */
#include "tovrik/presentation/pages/settings/settings_host_actions.h"

#include "tovrik/presentation/pages/settings/app_licenses.h"
#include "tovrik/presentation/pages/settings/manual_backup.h"
#include "tovrik/presentation/pages/settings/settings_links.h"
#include "tovrik/presentation/providers/deployment_links_provider.h"
#include "tovrik/presentation/providers/feature_tour_providers.h"
#include "tovrik/presentation/router/app_route.h"
#include "tovrik/presentation/router/app_router.h"
#include "tovrik/presentation/router/router_provider.h"
#include "tovrik_ui/screen/provider_scope.h"

#include "foundation/on_settled.h"

namespace tovrik {

using namespace tovrik_ui;

SettingsPageActions sharedSettingsActions(QWidget *host, std::shared_ptr<QPointer<SettingsPageBody>> body)
{
    const QPointer<QWidget> guard(host);
    const auto links = [guard] { return ProviderScope::of(guard).read(deploymentLinksProvider); };
    SettingsPageActions actions;
    actions.onLicensesTap = [guard] { showAppLicenses(guard); };
    actions.onPrivacyPolicyTap = [guard, links] { openIfPossible(guard, links().privacyPolicyUrl()); };
    actions.onTermsOfServiceTap = [guard, links] { openIfPossible(guard, links().termsOfServiceUrl()); };
    actions.onDeleteAccountTap = [guard, links] { openIfPossible(guard, accountDeletionMail(links().supportEmail())); };
    actions.onManualBackupTap = [guard, body] {
        // The exporting flag is kept by the body, so without one there is nothing to check and no
        // backup starts.
        if (!*body)
            return;
        runManualBackup(guard, (*body)->exporting(), [body](bool exporting) {
            // Tested again, because the backup can end after the body has gone.
            if (*body)
                (*body)->setExporting(exporting);
        });
    };
    return actions;
}

void startFeatureTourFrom(foundation::ProviderContainer &container, std::function<bool()> stillShown)
{
    // Held weakly, so a tour that is still starting doesn't keep the router alive.
    const std::weak_ptr<AppRouter> router = container.read(routerProvider);
    foundation::onSettled(container.notifier(featureTourControllerProvider).startTour(), container.lifetime(), [router, stillShown] {
        // Asked only once the start has settled: the stack is replaced by the items page alone,
        // which would pull the user away from wherever they had gone meanwhile.
        if (const AppRouterPtr r = router.lock(); r && stillShown())
            r->replaceAll({ItemsRoute()});
    });
}

} // namespace tovrik
