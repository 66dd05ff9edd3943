#pragma once

#include "foundation/providers/provider.h"

#include <memory>

namespace tovrik {

class Clipboard;
class Connectivity;
class FileDrops;
class FilePicker;
class FileSaver;
class Permissions;
class Share;
class UrlLauncher;

// The platform's services, reached through the engine's channels: start-up overrides each with
// PlatformServices (the audio player and the vibration service are among the feedback providers).
extern const foundation::Provider<std::shared_ptr<Connectivity>> connectivityProvider;
extern const foundation::Provider<std::shared_ptr<Clipboard>> clipboardProvider;
extern const foundation::Provider<std::shared_ptr<UrlLauncher>> urlLauncherProvider;
extern const foundation::Provider<std::shared_ptr<FileSaver>> fileSaverProvider;
extern const foundation::Provider<std::shared_ptr<FilePicker>> filePickerProvider;
extern const foundation::Provider<std::shared_ptr<FileDrops>> fileDropsProvider;
extern const foundation::Provider<std::shared_ptr<Share>> shareProvider;
extern const foundation::Provider<std::shared_ptr<Permissions>> permissionsProvider;

} // namespace tovrik
