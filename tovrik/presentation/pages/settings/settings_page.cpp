/*
 * Hosts the settings body as a routed page. The constructor connects the actions to the page's
 * sheets and the router and builds the body hidden; the first show event moves it into the scroll
 * area. The shared actions get an empty holder that is filled afterwards, since the body is itself
 * built from those actions.
 */
#include "tovrik/presentation/pages/settings/settings_page.h"

#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/dialogs/sheets/actions/option_sheet_actions.h"
#include "tovrik/presentation/pages/page_back_button.h"
#include "tovrik/presentation/pages/settings/settings_host_actions.h"
#include "tovrik/presentation/router/app_route.h"
#include "tovrik/presentation/router/app_router.h"
#include "tovrik/presentation/router/router_provider.h"
#include "tovrik/presentation/utils/page_scroll_area.h"
#include "tovrik_ui/components/navigation/c_app_bar.h"
#include "tovrik_ui/screen/provider_scope.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace tovrik {

using namespace tovrik_ui;

SettingsPage::SettingsPage(bool canPop, QWidget *parent) : PageScaffold(parent)
{
    setObjectName(QStringLiteral("settingsPage"));
    auto *appBar = new CAppBar({.title = localised(&Translations::settingsTitle), .leading = canPop ? pageBackButton(this) : nullptr});

    auto body = std::make_shared<QPointer<SettingsPageBody>>();
    SettingsPageActions actions = sharedSettingsActions(this, body);
    // The theme and language handlers test this guarded pointer, so they do nothing once the page
    // has been destroyed.
    const QPointer<SettingsPage> page(this);
    const auto router = [page] { return ProviderScope::of(page).read(routerProvider); };
    actions.onThemeTap = [page] {
        if (page)
            ThemeSelectionSheetAction(page).show();
    };
    actions.onLanguageTap = [page] {
        if (page)
            LanguageSelectionSheetAction(page).show();
    };
    actions.onLogsTap = [router] { router()->push(LoggingRoute()); };
    actions.onFeatureTourTap = [page] { startFeatureTourFrom(ProviderScope::of(page), [page] { return page && page->isVisible(); }); };
    actions.onEnableSyncTap = [router] { router()->push(SignupRoute()); };
    // Held hidden until the page is first shown: the scroll area measures what it holds, and the
    // settings can only read their values inside the window's provider scope.
    m_body = new SettingsPageBody(std::move(actions), false, this);
    m_body->hide();
    *body = m_body;

    m_scroll = pageScrollArea();
    setParts({appBar, grow(m_scroll)});
}

void SettingsPage::showEvent(QShowEvent *event)
{
    PageScaffold::showEvent(event);
    // Show events come again whenever the page returns to view; content in the scroll area means
    // that the body was already moved in.
    if (m_scroll->widget())
        return;
    setPageScrollContent(m_scroll, m_body);
    // Qt leaves an explicitly hidden widget hidden when its parent is shown, so the body has to be
    // shown by hand.
    m_body->show();
}

} // namespace tovrik
