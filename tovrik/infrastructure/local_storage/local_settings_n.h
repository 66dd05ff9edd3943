#pragma once

#include "tovrik/infrastructure/local_storage/local_settings.h"

#include "foundation/providers/notifier_provider.h"

#include <QObject>

namespace tovrik {

// The current local settings record for every screen and provider that shows or reacts to a
// setting. It starts from the record start-up read and then takes every record the repository's
// watch delivers, logging each as "Local settings updated: " and its text form. A failure of the
// watch changes nothing. Select single fields to hear only about their changes:
//   ref.watch(localSettingsNProvider.select([](const LocalSettings &s) { return s.themeMode; }))
class LocalSettingsN : public foundation::Notifier<LocalSettings> {
public:
    LocalSettings build(foundation::Ref &ref) override;

private:
    // Deliveries of the watch come to the user-interface thread through this object.
    QObject m_context;
};

extern const foundation::NotifierProvider<LocalSettingsN> localSettingsNProvider;

} // namespace tovrik
