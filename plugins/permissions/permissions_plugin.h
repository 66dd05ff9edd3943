#pragma once

#include "engine/engine_c.h"

// Permissions: the desktop asks for none, so every permission is granted. Channel
// "ordova/permissions": checkStatus {permission} answers "granted"; request {permissions}
// answers a map of each to "granted"; openAppSettings answers false (there is no such page).
extern "C" void PermissionsPluginRegisterWithRegistrar(OrdovaPluginRegistrarRef registrar);
