#pragma once

// The engine as seen from C: opaque handles of the engine and of a plug-in's registrar, so that
// hosts and plug-in libraries can be joined across a plain C boundary.

#ifdef __cplusplus
extern "C" {
#endif

typedef struct OrdovaEngine *OrdovaEngineRef;
typedef struct OrdovaPluginRegistrar *OrdovaPluginRegistrarRef;

// The registrar of the plug-in named `pluginName` (UTF-8): made on the first request, kept until
// the engine shuts down. The engine remembers the order of the first requests.
OrdovaPluginRegistrarRef OrdovaEngineGetPluginRegistrar(OrdovaEngineRef engine, const char *pluginName);

#ifdef __cplusplus
}
#endif
