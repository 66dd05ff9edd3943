#pragma once

#include "engine/engine_c.h"

// Saving bytes as a file where the user chooses. Channel "ordova/file_saver": saveFile {name,
// bytes, ext, mimeType} opens a save dialog offering the name with its extension, without
// blocking; it answers the saved file's path, null when the dialog is cancelled, or the error
// "write-failed" when the file cannot be written.
extern "C" void FileSaverPluginRegisterWithRegistrar(OrdovaPluginRegistrarRef registrar);
