#pragma once

#include "engine/engine_c.h"

// Deep links: the desktop build is never opened through a link, so there is none to report.
// Channel "ordova/deep_links": getInitialLink and getLatestLink answer null.
extern "C" void DeepLinksPluginRegisterWithRegistrar(OrdovaPluginRegistrarRef registrar);
