/*
 * Allocates a console and reopens both C output streams on it, then brings the C++ streams and the
 * engine's into line with them.
 */
#include "console.h"

#include "engine/windows/windows_embedding_c.h"

#include <windows.h>

#include <cstdio>
#include <io.h>
#include <iostream>

void AttachParentConsole()
{
    if (!::AllocConsole())
        return;
    FILE *unused = nullptr;
    if (::freopen_s(&unused, "CONOUT$", "w", stdout) != 0)
        ::_dup2(::_fileno(stdout), 1);
    if (::freopen_s(&unused, "CONOUT$", "w", stderr) != 0)
        ::_dup2(::_fileno(stdout), 2);
    std::ios::sync_with_stdio();
    OrdovaEngineResyncOutputStreams();
}
