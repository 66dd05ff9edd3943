// Stand-in of the Firebase core plug-in, which is linked into the program itself.

#include "plugin_standins.h"

#include "plugins/firebase_core/firebase_core_plugin.h"

extern "C" void FirebaseCorePluginRegisterWithRegistrar(OrdovaPluginRegistrarRef registrar)
{
    RecordRegistration("FirebaseCorePlugin", registrar);
}
