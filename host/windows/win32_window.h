#pragma once

#include <windows.h>

#include <string>

// The base of the program's top-level windows: creates the window of the class
// "APP_RUNNER_WIN32_WINDOW" scaled to its monitor's DPI, hosts one child window as its content
// and follows the Windows app theme. The class is registered with the first window and
// unregistered when the last Win32Window object is gone.
class Win32Window {
public:
    struct Point {
        unsigned int x;
        unsigned int y;
    };
    struct Size {
        unsigned int width;
        unsigned int height;
    };

    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window &) = delete;
    Win32Window &operator=(const Win32Window &) = delete;

    // Creates the window, hidden, at `origin` with `size` (logical pixels, scaled by the DPI of
    // the monitor nearest to `origin`), replacing any window this object had. False when the
    // window or its content could not be made; StartFailure() then says which.
    bool Open(const std::wstring &title, const Point &origin, const Size &size);
    // Posts the quit message once the window is destroyed.
    void SetQuitWhenClosed(bool quitWhenClosed) { quitWhenClosed_ = quitWhenClosed; }
    // Makes `content` the window's child, filling its client area, with the keyboard focus.
    void AttachContent(HWND content);
    // Lets the subclass release what it holds, destroys the window, and unregisters the window
    // class once no Win32Window object is alive.
    void TearDown();
    void ShowWindowNormal();

    HWND GetHandle() const { return window_; }
    RECT GetClientArea() const;
    // What failed in the last Open; empty when nothing did.
    const std::string &StartFailure() const { return startFailure_; }

    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

protected:
    virtual LRESULT HandleWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    // Called once the window exists; false stops Open.
    virtual bool OnWindowCreated();
    // Called when the window goes (and on every TearDown).
    virtual void OnWindowDestroyed();

    void SetStartFailure(std::string failure) { startFailure_ = std::move(failure); }

private:
    HWND window_ = nullptr;
    HWND content_ = nullptr;
    bool quitWhenClosed_ = false;
    std::string startFailure_;
};
