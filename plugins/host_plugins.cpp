/*
 * Attaches the native plug-ins to one engine in a single pass. For each plug-in it asks the engine
 * for a registrar under a name and hands that registrar straight to the plug-in's own C entry
 * point, which sets up its channel. A new plug-in needs its header included above and a line of
 * its own in the function.
 */
#include "plugins/host_plugins.h"

#include "plugins/audio_player/audio_player_plugin.h"
#include "plugins/clipboard/clipboard_plugin.h"
#include "plugins/connectivity/connectivity_plugin.h"
#include "plugins/deep_links/deep_links_plugin.h"
#include "plugins/file_dialogs/file_dialogs_plugin.h"
#include "plugins/file_drop/file_drop_plugin.h"
#include "plugins/file_saver/file_saver_plugin.h"
#include "plugins/firebase_core/firebase_core_plugin.h"
#include "plugins/permissions/permissions_plugin.h"
#include "plugins/share/share_plugin.h"
#include "plugins/sqlite/sqlite_plugin.h"
#include "plugins/sync_extension_plugin/sync_extension_plugin.h"
#include "plugins/url_launcher/url_launcher_plugin.h"

extern "C" void RegisterHostPlugins(OrdovaEngineRef engine)
{
    DeepLinksPluginRegisterWithRegistrar(OrdovaEngineGetPluginRegistrar(engine, "DeepLinksPlugin"));
    AudioPlayerPluginRegisterWithRegistrar(OrdovaEngineGetPluginRegistrar(engine, "AudioPlayerPlugin"));
    ConnectivityPluginRegisterWithRegistrar(OrdovaEngineGetPluginRegistrar(engine, "ConnectivityPlugin"));
    FileDropPluginRegisterWithRegistrar(OrdovaEngineGetPluginRegistrar(engine, "FileDropPlugin"));
    FileSaverPluginRegisterWithRegistrar(OrdovaEngineGetPluginRegistrar(engine, "FileSaverPlugin"));
    FileDialogsPluginRegisterWithRegistrar(OrdovaEngineGetPluginRegistrar(engine, "FileDialogsPlugin"));
    // Registered although it has no Firebase behind it: calls on its channel then get the error
    // "unsupported" instead of finding no plug-in.
    FirebaseCorePluginRegisterWithRegistrar(OrdovaEngineGetPluginRegistrar(engine, "FirebaseCorePlugin"));
    ClipboardPluginRegisterWithRegistrar(OrdovaEngineGetPluginRegistrar(engine, "ClipboardPlugin"));
    PermissionsPluginRegisterWithRegistrar(OrdovaEngineGetPluginRegistrar(engine, "PermissionsPlugin"));
    // SQLite connections opened before this line do not get the sync extension, since automatic
    // extensions act when a connection opens. The version query of the SQLite plug-in needs no
    // connection, so it does not depend on this order.
    SyncExtensionPluginRegisterWithRegistrar(OrdovaEngineGetPluginRegistrar(engine, "SyncExtensionPlugin"));
    SharePluginRegisterWithRegistrar(OrdovaEngineGetPluginRegistrar(engine, "SharePlugin"));
    SqlitePluginRegisterWithRegistrar(OrdovaEngineGetPluginRegistrar(engine, "SqlitePlugin"));
    UrlLauncherPluginRegisterWithRegistrar(OrdovaEngineGetPluginRegistrar(engine, "UrlLauncherPlugin"));
}
