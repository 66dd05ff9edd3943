#pragma once

#include "engine/engine_c.h"

// The Firebase core: Firebase is not available in the desktop builds. Channel
// "ordova/firebase_core": every method answers the error "unsupported".
extern "C" void FirebaseCorePluginRegisterWithRegistrar(OrdovaPluginRegistrarRef registrar);
