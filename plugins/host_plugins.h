#pragma once

#include "engine/engine_c.h"

#ifdef __cplusplus
extern "C" {
#endif

// Registers the host's native plug-ins with `engine`, each under its registration name, in this
// fixed order: deep links, audio playback, network connectivity, file drag-and-drop, saving
// files, file open and save dialogs, the Firebase core, clipboard, permissions, the sync
// service's SQLite extension, sharing, the SQLite library, opening URLs.
void RegisterHostPlugins(OrdovaEngineRef engine);

#ifdef __cplusplus
}
#endif
