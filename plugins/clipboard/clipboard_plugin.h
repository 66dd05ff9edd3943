#pragma once

#include "engine/engine_c.h"

// The clipboard's text. Channel "ordova/clipboard": setText {text}; getText answers the text or
// null when the clipboard holds none; hasStrings answers whether it holds text.
extern "C" void ClipboardPluginRegisterWithRegistrar(OrdovaPluginRegistrarRef registrar);
