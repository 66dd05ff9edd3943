#pragma once

#include "tovrik/presentation/pages/settings/settings_page_body.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace foundation {
class ProviderContainer;
}

namespace tovrik {

// The actions both hosts of the settings share: licences, the legal pages, the account-deletion
// e-mail and the manual backup (whose flag lives in the body, the host's view). The host fills in
// theme, language, logs, feature tour and enable sync. `body` is set once the body exists.
SettingsPageActions sharedSettingsActions(QWidget *host, std::shared_ptr<QPointer<SettingsPageBody>> body);

// Starts the feature tour, then (when `stillShown` answers true) leaves only the items screen.
void startFeatureTourFrom(foundation::ProviderContainer &container, std::function<bool()> stillShown);

} // namespace tovrik
