/*
 * Builds the whole set of platform services over one engine messenger and turns such a set into
 * overrides for the dependency container. The two steps follow each other: the struct filled by
 * the first is what the second reads, so both must cover the same fields.
 */
#include "tovrik/application/platform_services.h"

#include "tovrik/application/facades/feedback_providers.h"
#include "tovrik/infrastructure/platform/channel_audio_player.h"
#include "tovrik/infrastructure/platform/channel_clipboard.h"
#include "tovrik/infrastructure/platform/channel_connectivity.h"
#include "tovrik/infrastructure/platform/channel_file_drops.h"
#include "tovrik/infrastructure/platform/channel_file_picker.h"
#include "tovrik/infrastructure/platform/channel_file_saver.h"
#include "tovrik/infrastructure/platform/channel_permissions.h"
#include "tovrik/infrastructure/platform/channel_share.h"
#include "tovrik/infrastructure/platform/channel_url_launcher.h"
#include "tovrik/infrastructure/platform/channel_vibration_service.h"
#include "tovrik/infrastructure/platform/platform_providers.h"

namespace tovrik {

// The ten services share the one messenger; each is created here and owned by the returned struct
// through a shared pointer.
PlatformServices PlatformServices::overChannels(engine::AppMessenger &messenger)
{
    // The values fill the struct by position, so their order must stay that of the fields in the
    // header.
    return {std::make_shared<ChannelAudioPlayer>(messenger), std::make_shared<ChannelVibrationService>(messenger),
            std::make_shared<ChannelConnectivity>(messenger), std::make_shared<ChannelClipboard>(messenger),
            std::make_shared<ChannelUrlLauncher>(messenger),  std::make_shared<ChannelFileSaver>(messenger),
            std::make_shared<ChannelFilePicker>(messenger),   std::make_shared<ChannelFileDrops>(messenger),
            std::make_shared<ChannelShare>(messenger),        std::make_shared<ChannelPermissions>(messenger)};
}

// A service added to the struct needs an entry here too, otherwise its provider is not overridden
// with it.
std::vector<foundation::ProviderOverride> PlatformServices::overrides() const
{
    // Pointers are passed on unchecked, so an unset field overrides its provider with null.
    return {audioPlayerProvider.overrideWithValue(audioPlayer), vibrationServiceProvider.overrideWithValue(vibration),
            connectivityProvider.overrideWithValue(connectivity), clipboardProvider.overrideWithValue(clipboard),
            urlLauncherProvider.overrideWithValue(urlLauncher),   fileSaverProvider.overrideWithValue(fileSaver),
            filePickerProvider.overrideWithValue(filePicker),     fileDropsProvider.overrideWithValue(fileDrops),
            shareProvider.overrideWithValue(share),               permissionsProvider.overrideWithValue(permissions)};
}

} // namespace tovrik
