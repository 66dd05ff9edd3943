// tovrik.exe: opens the window "Ordova", runs the engine with the compiled application from the
// folder "data" beside the program, registers the plug-ins and runs the message loop until the
// window is closed (exit code 0; 1 when the engine ends it on a fatal error of the application). When the window, the engine or its view cannot be made, it
// writes one line naming what failed on standard error and ends with exit code 1, showing nothing.

#include "console.h"
#include "engine_project.h"
#include "engine_window.h"
#include "entry_point_arguments.h"

#include <objbase.h>
#include <windows.h>

#include <cstdio>
#include <memory>

namespace {

// The engine, the plug-ins and the application come from the program's folder, system libraries
// from the system folder; the current folder is never searched, so no library can be planted there.
void KeepCurrentFolderOutOfLibrarySearch()
{
    ::SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    ::SetDllDirectoryW(L"");
}

} // namespace

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t *, int)
{
    KeepCurrentFolderOutOfLibrarySearch();
    // Output goes to the console of the program that started this one, if any; a debugger gets
    // a console of its own.
    if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::IsDebuggerPresent())
        AttachParentConsole();

    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    EngineProject project(L"data");
    project.SetEntryPointArguments(GetEntryPointArguments());

    auto window = std::make_unique<EngineWindow>(project);
    if (!window->Open(L"Ordova", Win32Window::Point{10, 10}, Win32Window::Size{1280, 720})) {
        std::fprintf(stderr, "tovrik: cannot start Ordova: %s\n", window->StartFailure().c_str());
        std::fflush(stderr);
        window.reset();
        return EXIT_FAILURE;
    }
    window->SetQuitWhenClosed(true);

    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }

    ::CoUninitialize();
    window.reset();
    // 0 after the window was closed; the engine ends the loop with another code on a fatal error.
    return static_cast<int>(message.wParam);
}
