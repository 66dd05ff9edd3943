// Stand-ins of the plug-in libraries beside the executable: each registration function records
// its plug-in and the registrar it was handed in the test engine's log.

#include "plugin_standins.h"

#include "plugins/audio_player/audio_player_plugin.h"
#include "plugins/clipboard/clipboard_plugin.h"
#include "plugins/connectivity/connectivity_plugin.h"
#include "plugins/deep_links/deep_links_plugin.h"
#include "plugins/file_dialogs/file_dialogs_plugin.h"
#include "plugins/file_drop/file_drop_plugin.h"
#include "plugins/file_saver/file_saver_plugin.h"
#include "plugins/permissions/permissions_plugin.h"
#include "plugins/share/share_plugin.h"
#include "plugins/sqlite/sqlite_plugin.h"
#include "plugins/sync_extension_plugin/sync_extension_plugin.h"
#include "plugins/url_launcher/url_launcher_plugin.h"

// Defines one plug-in's registration function with C linkage. The argument is used twice: pasted
// into the function's name and turned into the text that is logged.
// ORDOVA_PLUGIN_STANDIN(SharePlugin) therefore defines SharePluginRegisterWithRegistrar, which
// logs "register SharePlugin with " and the registrar's name.
#define ORDOVA_PLUGIN_STANDIN(Plugin)                                                                                 \
    extern "C" void Plugin##RegisterWithRegistrar(OrdovaPluginRegistrarRef registrar)                                 \
    {                                                                                                                  \
        RecordRegistration(#Plugin, registrar);                                                                        \
    }

// The order of these lines does not reach the log, which follows the order in which the functions
// are called. FirebaseCorePlugin has its function in firebase_core_standin.cpp, so it has no line
// here.
ORDOVA_PLUGIN_STANDIN(DeepLinksPlugin)
ORDOVA_PLUGIN_STANDIN(AudioPlayerPlugin)
ORDOVA_PLUGIN_STANDIN(ConnectivityPlugin)
ORDOVA_PLUGIN_STANDIN(FileDropPlugin)
ORDOVA_PLUGIN_STANDIN(FileSaverPlugin)
ORDOVA_PLUGIN_STANDIN(FileDialogsPlugin)
ORDOVA_PLUGIN_STANDIN(ClipboardPlugin)
ORDOVA_PLUGIN_STANDIN(PermissionsPlugin)
ORDOVA_PLUGIN_STANDIN(SyncExtensionPlugin)
ORDOVA_PLUGIN_STANDIN(SharePlugin)
ORDOVA_PLUGIN_STANDIN(SqlitePlugin)
ORDOVA_PLUGIN_STANDIN(UrlLauncherPlugin)
