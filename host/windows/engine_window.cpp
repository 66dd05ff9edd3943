/*
 * Ties the life of an engine controller to that of a top-level window. Creating the window builds
 * the controller at the client area's size, registers the plug-ins, embeds the view and arranges
 * for the window to show at the next frame; messages then pass the engine before the base class.
 * Destroying the window or the object releases the controller, whichever comes first.
 */
#include "engine_window.h"

#include "plugins/host_plugins.h"

#include <cwchar>

namespace {

// WM_SETTINGCHANGE names the changed area: "intl" for the languages and regional formats.
bool IsLocaleChange(LPARAM area)
{
    return area != 0 && std::wcscmp(reinterpret_cast<const wchar_t *>(area), L"intl") == 0;
}

} // namespace

EngineWindow::EngineWindow(const EngineProject &project) : project_(project) {}

EngineWindow::~EngineWindow()
{
    // Released here too, because the base destructor can no longer reach this class's
    // OnWindowDestroyed.
    ReleaseController();
}

bool EngineWindow::OnWindowCreated()
{
    if (!Win32Window::OnWindowCreated())
        return false;

    const RECT frame = GetClientArea();
    ReleaseController();
    controller_ = project_.CreateViewController(frame.right - frame.left, frame.bottom - frame.top);
    OrdovaEngineRef engine = controller_ != nullptr ? OrdovaViewControllerGetEngine(controller_) : nullptr;
    if (engine == nullptr) {
        // A controller without an engine can still tell why: a reason "x" ends the message with ":
        // x", an empty one adds nothing.
        const char *reason = controller_ != nullptr ? OrdovaViewControllerGetError(controller_) : "";
        SetStartFailure(std::string("the engine cannot start the application") + (*reason ? ": " : "") + reason);
        return false;
    }
    OrdovaViewRef view = OrdovaViewControllerGetView(controller_);
    if (view == nullptr) {
        SetStartFailure("the engine has no view");
        return false;
    }

    RegisterHostPlugins(engine);
    AttachContent(OrdovaViewGetWindow(view));
    OrdovaEngineSetNextFrameCallback(
        engine, [](void *window) { static_cast<EngineWindow *>(window)->ShowWindowNormal(); }, this);
    // A frame drawn before the callback was set would not show the window: make one pending.
    OrdovaViewControllerForceRedraw(controller_);
    return true;
}

void EngineWindow::OnWindowDestroyed()
{
    ReleaseController();
}

LRESULT EngineWindow::HandleWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    // Messages can also arrive before the controller exists and after it is released; those go
    // straight to the base class.
    if (controller_ != nullptr) {
        LRESULT result = 0;
        if (OrdovaViewControllerHandleTopLevelWindowProc(controller_, window, message, wparam, lparam, &result))
            return result;
        if (OrdovaEngineRef engine = OrdovaViewControllerGetEngine(controller_)) {
            if (message == WM_FONTCHANGE)
                OrdovaEngineReloadSystemFonts(engine);
            else if (message == WM_SETTINGCHANGE && IsLocaleChange(lparam))
                OrdovaEngineUpdateSystemLocales(engine);
        }
    }
    return Win32Window::HandleWindowMessage(window, message, wparam, lparam);
}

void EngineWindow::ReleaseController()
{
    if (controller_ != nullptr) {
        OrdovaViewControllerDestroy(controller_);
        controller_ = nullptr;
    }
}
