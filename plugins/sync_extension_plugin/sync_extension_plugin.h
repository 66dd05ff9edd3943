#pragma once

#include "engine/engine_c.h"

// The sync service's SQLite extension: registers it with the process's SQLite as an automatic
// extension of every connection opened afterwards. The extension is the one shared library the
// application's database uses too, so one copy of it runs in the process and both registrations
// name the same entry point. Channel "ordova/sync_extension": version answers the version that a
// fresh connection reports, proving the extension loads.
extern "C" void SyncExtensionPluginRegisterWithRegistrar(OrdovaPluginRegistrarRef registrar);
