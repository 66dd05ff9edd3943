#pragma once

#include "engine/engine_c.h"

// Sharing files. The desktop has no share sheet, so sharing saves copies where the user chooses:
// one file through a save dialog offering its name, several through a folder dialog (a name
// already there gets a number instead of being replaced). Channel "ordova/share": shareFiles
// {paths, subject} answers "success" or "dismissed", the error "not-found" for a path that is no
// file, or "write-failed" when a copy cannot be written.
extern "C" void SharePluginRegisterWithRegistrar(OrdovaPluginRegistrarRef registrar);
