#pragma once

#include "engine/engine_c.h"

// Files dragged from the desktop onto the engine's view. The plug-in calls the application's
// side of channel "ordova/file_drop": entered {x, y} when a drag of local files enters the view,
// updated {x, y} while it moves, exited when it leaves, and dropped {paths, x, y} with the files'
// local paths (positions in the view's logical pixels). Drags of anything but local files are not
// accepted.
extern "C" void FileDropPluginRegisterWithRegistrar(OrdovaPluginRegistrarRef registrar);
