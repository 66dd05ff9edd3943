#pragma once

// What a Windows host uses of the engine's embedding library, as one plain C interface: a view
// controller made for a size and a project, its engine and view, the view's native window, a
// first look at the host's top-level window messages, the next-frame callback, redraw, font
// reload, system locale changes, monitor DPI and re-synchronising the engine's output streams. The plug-in registrar of
// an engine comes from engine_c.h.

#include "engine/engine_c.h"

#include <stdbool.h>
#include <stddef.h>
#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct OrdovaViewController *OrdovaViewControllerRef;
typedef struct OrdovaView *OrdovaViewRef;

// What the engine runs. The paths may be relative to the executable's folder; the engine resolves
// them. The compiled application is loaded by its absolute path, never through the DLL search.
typedef struct {
    size_t struct_size;              // sizeof(OrdovaEngineProjectDesc)
    const wchar_t *assets_path;      // the engine's assets folder
    const wchar_t *icu_data_path;    // ICU's data file
    const wchar_t *app_library_path; // the compiled application library
    const char *entry_point;         // NULL or empty: the application's default entry point
    int entry_point_argc;
    const char **entry_point_argv;   // UTF-8 texts
    const char **engine_switches;    // NULL: none
    int engine_switch_count;
} OrdovaEngineProjectDesc;

// A view controller for a view of `width` by `height` physical pixels running `project`. When the
// application cannot start, the controller exists but has no engine (or no view). NULL only when
// `project` is unusable.
OrdovaViewControllerRef OrdovaViewControllerCreate(int width, int height, const OrdovaEngineProjectDesc *project);
// Shuts the engine down and destroys the view.
void OrdovaViewControllerDestroy(OrdovaViewControllerRef controller);
// Why the controller has no engine (UTF-8, one line); empty when it has one.
const char *OrdovaViewControllerGetError(OrdovaViewControllerRef controller);
OrdovaEngineRef OrdovaViewControllerGetEngine(OrdovaViewControllerRef controller);
OrdovaViewRef OrdovaViewControllerGetView(OrdovaViewControllerRef controller);
// Schedules a frame even when nothing changed.
void OrdovaViewControllerForceRedraw(OrdovaViewControllerRef controller);
// Offers a message of the host's top-level window to the engine before the host handles it.
// True, with `*result` set, when the engine handled it and the host must not.
bool OrdovaViewControllerHandleTopLevelWindowProc(OrdovaViewControllerRef controller, HWND window, UINT message,
                                                  WPARAM wparam, LPARAM lparam, LRESULT *result);

// The view's native window, to be made a child of the host's window.
HWND OrdovaViewGetWindow(OrdovaViewRef view);

typedef void (*OrdovaFrameCallback)(void *user_data);
// Runs `callback` once after the engine's next drawn frame.
void OrdovaEngineSetNextFrameCallback(OrdovaEngineRef engine, OrdovaFrameCallback callback, void *user_data);
// Reloads the system's fonts after they changed.
void OrdovaEngineReloadSystemFonts(OrdovaEngineRef engine);
// Tells the application that the system's languages or regional formats changed (the host's
// WM_SETTINGCHANGE for "intl"), as a locale change of the application object.
void OrdovaEngineUpdateSystemLocales(OrdovaEngineRef engine);

// The DPI of `monitor` (96 when it cannot be told).
UINT OrdovaGetDpiForMonitor(HMONITOR monitor);
// Re-attaches the engine's output streams to the process's standard streams after the host
// redirected them.
void OrdovaEngineResyncOutputStreams(void);

#ifdef __cplusplus
}
#endif
