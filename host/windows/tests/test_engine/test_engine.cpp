/*
 * Implements the engine's C embedding interface with a plain child window and a log in place of
 * real drawing. Creating a controller logs the project, makes the engine, the view and its window,
 * and posts a frame message; the window procedure logs that frame and runs the callback the host
 * has set. The controller owns the engine and the view, while the engine only points to the view,
 * so handles got from a controller end with it. Settings are looked up in the environment at each
 * use and are not kept.
 */
#include "test_engine.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

struct OrdovaPluginRegistrar {
    std::string name;
};

struct OrdovaView {
    HWND window = nullptr;
    OrdovaFrameCallback nextFrame = nullptr;
    void *nextFrameData = nullptr;
    bool drewFrame = false;
};

struct OrdovaEngine {
    // Registrars are held by pointer under the name asked for, so a handle given out stays good
    // until the engine is destroyed.
    std::map<std::string, std::unique_ptr<OrdovaPluginRegistrar>> registrars;
    OrdovaView *view = nullptr; // the one view it draws, if any
};

struct OrdovaViewController {
    // Empty when there is an engine; otherwise the reason, with the engine and the view both null.
    std::string error;
    std::unique_ptr<OrdovaEngine> engine;
    std::unique_ptr<OrdovaView> view;
};

namespace {

constexpr UINT kDrawFrame = WM_APP + 100;
constexpr wchar_t kViewClassName[] = L"OrdovaTestEngineView";

// Gives an empty string when the variable is unset, empty or too long for the buffer. On success
// the call returns the length without the terminator, but for a short buffer it returns the size
// needed, which the second check catches.
std::string Setting(const char *name)
{
    char value[1024];
    const DWORD size = ::GetEnvironmentVariableA(name, value, sizeof(value));
    return size > 0 && size < sizeof(value) ? std::string(value, size) : std::string();
}

std::string Utf8(const wchar_t *text)
{
    if (text == nullptr)
        return "(none)";
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // The size counts the terminator because the length passed is -1, so the string is made one
    // shorter and the second call's terminator falls on the string's own.
    std::string utf8(size > 0 ? size - 1 : 0, '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

void Record(const std::string &line)
{
    const std::string path = Setting("ORDOVA_TEST_ENGINE_LOG");
    if (path.empty())
        return;
    // Opened per line, so that another process reads every line as soon as it is written.
    if (FILE *log = std::fopen(path.c_str(), "ab")) {
        std::fprintf(log, "%s\n", line.c_str());
        std::fclose(log);
    }
}

// Looks for the message among the comma-separated entries. Base 0 accepts decimal and 0x numbers.
// For "0x0005:3" the first number stops at the colon and the 3 after it must equal wparam; without
// a colon, every wparam matches. An entry with another wparam does not end the search, so one
// message can be listed several times.
bool Answers(UINT message, WPARAM wparam)
{
    std::stringstream entries(Setting("ORDOVA_TEST_ENGINE_ANSWER"));
    std::string entry;
    while (std::getline(entries, entry, ',')) {
        char *rest = nullptr;
        const unsigned long number = std::strtoul(entry.c_str(), &rest, 0);
        if (number != message)
            continue;
        if (*rest != ':' || std::strtoull(rest + 1, nullptr, 0) == wparam)
            return true;
    }
    return false;
}

LRESULT CALLBACK ViewProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    // Null until CreateViewWindow has stored the view, so messages sent during creation get the
    // default handling.
    auto *view = reinterpret_cast<OrdovaView *>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    HWND root = ::GetAncestor(window, GA_ROOT);
    if (message == kDrawFrame && view != nullptr) {
        // Visible means that the window sits in another top-level window and that this one is
        // shown.
        Record("frame visible=" + std::to_string(root != window && ::IsWindowVisible(root)));
        const bool first = !view->drewFrame;
        view->drewFrame = true;
        if (OrdovaFrameCallback callback = view->nextFrame) {
            // Cleared before the call, so that each callback runs for one frame and one set from
            // inside the callback is kept for the next.
            view->nextFrame = nullptr;
            callback(view->nextFrameData);
            Record("frame callback ran visible=" + std::to_string(::IsWindowVisible(root) != FALSE));
        }
        // Posted, not sent, so that this procedure returns before the window begins to close.
        if (first && Setting("ORDOVA_TEST_ENGINE_CLOSE_AFTER_FIRST_FRAME") == "1")
            ::PostMessageW(root, WM_CLOSE, 0, 0);
        return 0;
    }
    if (message == ORDOVA_TEST_ENGINE_SEND_DPI_CHANGED) {
        // The casts to short keep the sign of coordinates left of or above the primary monitor:
        // the word 0xFFF6 becomes -10, not 65526.
        RECT suggested{static_cast<short>(LOWORD(wparam)), static_cast<short>(HIWORD(wparam)),
                       static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
        // The new DPI is 120 whatever ORDOVA_TEST_ENGINE_DPI says. Sending keeps `suggested` alive
        // while the host reads it.
        return ::SendMessageW(root, WM_DPICHANGED, MAKEWPARAM(120, 120), reinterpret_cast<LPARAM>(&suggested));
    }
    return ::DefWindowProcW(window, message, wparam, lparam);
}

HWND CreateViewWindow(OrdovaView *view, int width, int height)
{
    // A static local registers the class once per process, however many views are made.
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = ViewProcedure;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kViewClassName;
        return ::RegisterClassExW(&windowClass) != 0;
    }();
    if (!registered)
        return nullptr;
    // A child of the message-only window until the host adopts it.
    HWND window = ::CreateWindowExW(0, kViewClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height, HWND_MESSAGE,
                                    nullptr, ::GetModuleHandleW(nullptr), nullptr);
    if (window != nullptr)
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(view));
    return window;
}

} // namespace

extern "C" {

// Gives null, and logs nothing, for a missing project or one with too small a struct_size.
// Otherwise the caller owns the controller, even one that carries only an error, and hands it back
// to OrdovaViewControllerDestroy. The first frame is only posted here, so the host can still set
// its callback before its message loop draws it.
OrdovaViewControllerRef OrdovaViewControllerCreate(int width, int height, const OrdovaEngineProjectDesc *project)
{
    if (project == nullptr || project->struct_size < sizeof(OrdovaEngineProjectDesc))
        return nullptr;
    std::string arguments;
    for (int i = 0; i < project->entry_point_argc; ++i)
        arguments += (i > 0 ? "|" : "") + std::string(project->entry_point_argv[i]);
    Record("create " + std::to_string(width) + "x" + std::to_string(height) + " assets=" +
           Utf8(project->assets_path) + " icu=" + Utf8(project->icu_data_path) +
           " app=" + Utf8(project->app_library_path) + " entry=" + (project->entry_point ? project->entry_point : "") +
           " args=" + arguments);

    auto controller = std::make_unique<OrdovaViewController>();
    controller->error = Setting("ORDOVA_TEST_ENGINE_NO_ENGINE");
    if (!controller->error.empty())
        return controller.release();
    controller->engine = std::make_unique<OrdovaEngine>();
    if (Setting("ORDOVA_TEST_ENGINE_NO_VIEW") != "1") {
        controller->view = std::make_unique<OrdovaView>();
        controller->view->window = CreateViewWindow(controller->view.get(), width, height);
        controller->engine->view = controller->view.get();
        ::PostMessageW(controller->view->window, kDrawFrame, 0, 0);
    }
    return controller.release();
}

// The window may already be gone, since Windows destroys child windows with their parent. If it
// still exists it goes before the view is freed, because its procedure holds a pointer to the
// view.
void OrdovaViewControllerDestroy(OrdovaViewControllerRef controller)
{
    Record("destroy");
    if (controller != nullptr && controller->view != nullptr && ::IsWindow(controller->view->window))
        ::DestroyWindow(controller->view->window);
    delete controller;
}

const char *OrdovaViewControllerGetError(OrdovaViewControllerRef controller)
{
    return controller->error.c_str();
}

OrdovaEngineRef OrdovaViewControllerGetEngine(OrdovaViewControllerRef controller)
{
    return controller->engine.get();
}

// Null when the controller has no engine and also when it was made without a view.
OrdovaViewRef OrdovaViewControllerGetView(OrdovaViewControllerRef controller)
{
    return controller->view.get();
}

void OrdovaViewControllerForceRedraw(OrdovaViewControllerRef controller)
{
    Record("redraw");
    if (controller->view != nullptr)
        ::PostMessageW(controller->view->window, kDrawFrame, 0, 0);
}

// Writes `result` only when the message is answered; otherwise the host's value is left alone. The
// log line reads, for instance, "message 0x0005 wparam=3 answered".
bool OrdovaViewControllerHandleTopLevelWindowProc(OrdovaViewControllerRef, HWND, UINT message, WPARAM wparam,
                                                  LPARAM, LRESULT *result)
{
    const bool answered = Answers(message, wparam);
    char line[80];
    std::snprintf(line, sizeof(line), "message 0x%04X wparam=%llu %s", message,
                  static_cast<unsigned long long>(wparam), answered ? "answered" : "passed");
    Record(line);
    if (answered)
        *result = 0;
    return answered;
}

HWND OrdovaViewGetWindow(OrdovaViewRef view)
{
    return view->window;
}

// The call is logged even without a view, but the callback is then dropped. With a view, it
// replaces one that has not run yet.
void OrdovaEngineSetNextFrameCallback(OrdovaEngineRef engine, OrdovaFrameCallback callback, void *user_data)
{
    Record("next frame callback");
    if (OrdovaView *view = engine->view) {
        view->nextFrame = callback;
        view->nextFrameData = user_data;
    }
}

void OrdovaEngineReloadSystemFonts(OrdovaEngineRef)
{
    Record("reload fonts");
}

void OrdovaEngineUpdateSystemLocales(OrdovaEngineRef)
{
    Record("update locales");
}

OrdovaPluginRegistrarRef OrdovaEngineGetPluginRegistrar(OrdovaEngineRef engine, const char *pluginName)
{
    Record(std::string("registrar ") + pluginName);
    // The first request for a name inserts a null entry, which is filled below; later ones get the
    // same registrar.
    auto &registrar = engine->registrars[pluginName];
    if (registrar == nullptr)
        registrar = std::make_unique<OrdovaPluginRegistrar>(OrdovaPluginRegistrar{pluginName});
    return registrar.get();
}

UINT OrdovaGetDpiForMonitor(HMONITOR)
{
    const std::string dpi = Setting("ORDOVA_TEST_ENGINE_DPI");
    return dpi.empty() ? 96 : static_cast<UINT>(std::strtoul(dpi.c_str(), nullptr, 10));
}

void OrdovaEngineResyncOutputStreams(void)
{
    Record("resync output streams");
}

void OrdovaTestEngineRecord(const char *line)
{
    Record(line);
}

const char *OrdovaTestEngineRegistrarName(OrdovaPluginRegistrarRef registrar)
{
    return registrar->name.c_str();
}

} // extern "C"
