#pragma once

#include "test_engine/test_engine.h"

#include <string>

// Records "register <plugin> with <registrar's name>" in the test engine's log.
inline void RecordRegistration(const char *plugin, OrdovaPluginRegistrarRef registrar)
{
    OrdovaTestEngineRecord(
        (std::string("register ") + plugin + " with " + OrdovaTestEngineRegistrarName(registrar)).c_str());
}
