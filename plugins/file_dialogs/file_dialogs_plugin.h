#pragma once

#include "engine/engine_c.h"

// The desktop's file open and save dialogs, opened without blocking. Channel
// "ordova/file_dialogs": openFile {extensions, withData} answers {path, name, size} (with
// {bytes} when withData is set) or null when cancelled, or the error "read-failed";
// getSavePath {suggestedName, extensions} answers the chosen path or null.
extern "C" void FileDialogsPluginRegisterWithRegistrar(OrdovaPluginRegistrarRef registrar);
