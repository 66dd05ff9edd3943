/*
 * Creates the window and routes its messages to the object that owns it. Open passes `this` to
 * CreateWindowExW; WM_NCCREATE stores that pointer in the window's user data, and from then on
 * WindowProcedure forwards messages to HandleWindowMessage. TearDown is reached from Open, the
 * destructor and WM_DESTROY, so it can run nested inside itself and must bear repeated calls. The
 * live object count and the class flag are shared without a lock, so the objects belong on one
 * thread.
 */
#include "win32_window.h"

#include "app_theme.h"
#include "engine/windows/windows_embedding_c.h"
#include "resources/resource.h"

namespace {

constexpr wchar_t kWindowClassName[] = L"APP_RUNNER_WIN32_WINDOW";

// Process-wide: the live Win32Window objects and whether the class is registered.
int liveWindowCount = 0;
bool windowClassRegistered = false;

// Cuts the fraction off: 10 at a factor of 1.25 is 12.5 and gives 12.
int Scale(unsigned int logical, double scaleFactor)
{
    return static_cast<int>(logical * scaleFactor);
}

// Scales the non-client area (title bar, borders) with the monitor's DPI on Windows versions
// that need asking. User32 comes from the system folder only, never from the current folder.
void EnableNonClientScaling(HWND window)
{
    HMODULE user32 = ::LoadLibraryExW(L"User32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (user32 == nullptr)
        return;
    using EnableFunction = BOOL(WINAPI *)(HWND);
    // Looked up at run time because a direct import would stop the program from loading on a
    // Windows without this function.
    auto enable = reinterpret_cast<EnableFunction>(
        reinterpret_cast<void *>(::GetProcAddress(user32, "EnableNonClientDpiScaling")));
    if (enable != nullptr)
        enable(window);
    ::FreeLibrary(user32);
}

void RegisterWindowClass()
{
    if (windowClassRegistered)
        return;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = Win32Window::WindowProcedure;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hIcon = ::LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(IDI_APP_ICON));
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClassName;
    // After a failure the flag stays false, so the next Open tries to register again.
    windowClassRegistered = ::RegisterClassExW(&windowClass) != 0;
}

void UnregisterWindowClass()
{
    // While a window of the class is still being destroyed, unregistering fails; the class then
    // stays marked as registered and the outer tear-down tries again.
    if (windowClassRegistered && ::UnregisterClassW(kWindowClassName, ::GetModuleHandleW(nullptr)))
        windowClassRegistered = false;
}

// Null for messages that arrive before WM_NCCREATE, such as WM_GETMINMAXINFO; those get the
// default handling.
Win32Window *WindowObject(HWND window)
{
    return reinterpret_cast<Win32Window *>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

} // namespace

Win32Window::Win32Window()
{
    ++liveWindowCount;
}

Win32Window::~Win32Window()
{
    // Counted down first, so that the last object's TearDown sees zero and unregisters the class.
    --liveWindowCount;
    TearDown();
}

bool Win32Window::Open(const std::wstring &title, const Point &origin, const Size &size)
{
    TearDown();
    startFailure_.clear();
    RegisterWindowClass();

    const POINT target{static_cast<LONG>(origin.x), static_cast<LONG>(origin.y)};
    HMONITOR monitor = ::MonitorFromPoint(target, MONITOR_DEFAULTTONEAREST);
    // 96 DPI is a factor of 1; 144 gives 1.5. The monitor is looked up with the unscaled origin.
    const double scaleFactor = OrdovaGetDpiForMonitor(monitor) / 96.0;

    HWND window = ::CreateWindowExW(0, kWindowClassName, title.c_str(), WS_OVERLAPPEDWINDOW,
                                    Scale(origin.x, scaleFactor), Scale(origin.y, scaleFactor),
                                    Scale(size.width, scaleFactor), Scale(size.height, scaleFactor), nullptr,
                                    nullptr, ::GetModuleHandleW(nullptr), this);
    if (window == nullptr) {
        startFailure_ = "cannot create the window";
        return false;
    }
    ApplyAppTheme(window);
    // GetHandle() already works here, because WM_NCCREATE set window_ during CreateWindowExW.
    return OnWindowCreated();
}

void Win32Window::AttachContent(HWND content)
{
    content_ = content;
    ::SetParent(content, window_);
    const RECT frame = GetClientArea();
    ::MoveWindow(content, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
    ::SetFocus(content_);
}

void Win32Window::TearDown()
{
    // DestroyWindow sends WM_DESTROY before it returns, which calls TearDown again, so one
    // tear-down of an open window runs this hook twice: first with the handle set, then with it
    // cleared.
    OnWindowDestroyed();
    if (window_ != nullptr) {
        ::DestroyWindow(window_);
        window_ = nullptr;
    }
    content_ = nullptr; // went with its parent
    if (liveWindowCount == 0)
        UnregisterWindowClass();
}

void Win32Window::ShowWindowNormal()
{
    ::ShowWindow(window_, SW_SHOWNORMAL);
}

RECT Win32Window::GetClientArea() const
{
    RECT frame{};
    ::GetClientRect(window_, &frame);
    return frame;
}

LRESULT CALLBACK Win32Window::WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_NCCREATE) {
        auto *create = reinterpret_cast<CREATESTRUCTW *>(lparam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        EnableNonClientScaling(window);
        static_cast<Win32Window *>(create->lpCreateParams)->window_ = window;
    } else if (Win32Window *that = WindowObject(window)) {
        return that->HandleWindowMessage(window, message, wparam, lparam);
    }
    // WM_NCCREATE ends here too: the default handling returns TRUE, without which creation would
    // be abandoned.
    return ::DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::HandleWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_DESTROY:
        // Cleared first, so the nested TearDown does not destroy the same window again.
        window_ = nullptr;
        TearDown();
        if (quitWhenClosed_)
            ::PostQuitMessage(0);
        return 0;
    case WM_DPICHANGED: {
        // Windows supplies a frame already scaled for the new DPI, so Scale is not applied.
        const auto *suggested = reinterpret_cast<const RECT *>(lparam);
        ::SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                       suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_SIZE:
        if (content_ != nullptr) {
            const RECT frame = GetClientArea();
            ::MoveWindow(content_, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
        }
        return 0;
    case WM_ACTIVATE:
        if (content_ != nullptr)
            ::SetFocus(content_);
        return 0;
    case WM_DWMCOLORIZATIONCOLORCHANGED:
        ApplyAppTheme(window);
        return 0;
    }
    // Once WM_DESTROY has cleared the handle, the messages that still come belong to `window`.
    return ::DefWindowProcW(window, message, wparam, lparam);
}

bool Win32Window::OnWindowCreated()
{
    return true;
}

// The destructor's TearDown reaches this empty version, not an override, because the subclass part
// is already gone by then.
void Win32Window::OnWindowDestroyed() {}
