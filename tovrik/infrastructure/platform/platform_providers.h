#pragma once

#include "foundation/providers/providers.h"
#include "tovrik/core/unimplemented_error.h"
#include "tovrik/infrastructure/platform/clipboard.h"
#include "tovrik/infrastructure/platform/connectivity.h"
#include "tovrik/infrastructure/platform/file_drops.h"
#include "tovrik/infrastructure/platform/file_picker.h"
#include "tovrik/infrastructure/platform/file_saver.h"
#include "tovrik/infrastructure/platform/permissions.h"
#include "tovrik/infrastructure/platform/share.h"
#include "tovrik/infrastructure/platform/url_launcher.h"

namespace tovrik {

// The platform's services, reached through the engine's channels: start-up overrides each with
// PlatformServices (the audio player and the vibration service are among the feedback providers).
template <typename T>
foundation::Provider<T> platformServiceProvider(const char *name)
{
    return foundation::Provider<T>(
        name,
        [name](foundation::Ref &) -> T {
            throw UnimplementedError(QStringLiteral("%1 must be overridden at start-up").arg(QLatin1String(name)));
        },
        {.keepAlive = true});
}

extern const foundation::Provider<ConnectivityPtr> connectivityProvider;
extern const foundation::Provider<ClipboardPtr> clipboardProvider;
extern const foundation::Provider<UrlLauncherPtr> urlLauncherProvider;
extern const foundation::Provider<FileSaverPtr> fileSaverProvider;
extern const foundation::Provider<FilePickerPtr> filePickerProvider;
extern const foundation::Provider<FileDropsPtr> fileDropsProvider;
extern const foundation::Provider<SharePtr> shareProvider;
extern const foundation::Provider<PermissionsPtr> permissionsProvider;

} // namespace tovrik
