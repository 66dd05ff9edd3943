#pragma once

#include "engine/engine_c.h"

// The SQLite library of the process. Channel "ordova/sqlite": version answers the library's
// version text ("3.40.1").
extern "C" void SqlitePluginRegisterWithRegistrar(OrdovaPluginRegistrarRef registrar);
