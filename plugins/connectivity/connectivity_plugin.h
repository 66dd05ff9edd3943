#pragma once

#include "engine/engine_c.h"

// The network connection, from the system's network information. Channel "ordova/connectivity":
// check answers the kinds of connection ("wifi", "ethernet", "mobile", "bluetooth", "other", or
// "none" when offline); listen starts reporting changes, as calls of "changed" with the new kinds
// on the application's side of the same channel, and cancel stops them. When the system cannot
// tell, the answer is "other": being offline is never assumed.
extern "C" void ConnectivityPluginRegisterWithRegistrar(OrdovaPluginRegistrarRef registrar);
