#pragma once

#include "tovrik/infrastructure/platform/audio_player.h"
#include "tovrik/infrastructure/platform/clipboard.h"
#include "tovrik/infrastructure/platform/connectivity.h"
#include "tovrik/infrastructure/platform/file_drops.h"
#include "tovrik/infrastructure/platform/file_picker.h"
#include "tovrik/infrastructure/platform/file_saver.h"
#include "tovrik/infrastructure/platform/permissions.h"
#include "tovrik/infrastructure/platform/share.h"
#include "tovrik/infrastructure/platform/url_launcher.h"
#include "tovrik/infrastructure/platform/vibration_service.h"

#include "foundation/providers/provider_override.h"

#include <vector>

namespace engine {
class AppMessenger;
}

namespace tovrik {

// The platform's services as the application uses them. Start-up makes them over the engine's
// channels and hands them to the dependency container as fixed values; tests use fakes.
struct PlatformServices {
    AudioPlayerPtr audioPlayer;
    VibrationServicePtr vibration;
    ConnectivityPtr connectivity;
    ClipboardPtr clipboard;
    UrlLauncherPtr urlLauncher;
    FileSaverPtr fileSaver;
    FilePickerPtr filePicker;
    FileDropsPtr fileDrops;
    SharePtr share;
    PermissionsPtr permissions;

    // Every service talking to its plug-in through `messenger`.
    static PlatformServices overChannels(engine::AppMessenger &messenger);

    // The overrides of the platform providers with these services.
    std::vector<foundation::ProviderOverride> overrides() const;
};

} // namespace tovrik
