#pragma once

#include "engine_project.h"
#include "win32_window.h"

// The program's main window: it runs the engine's view as its content, registers the plug-ins
// with the engine, offers every message to the engine before handling it, and shows itself once
// the engine has drawn its first frame.
class EngineWindow : public Win32Window {
public:
    explicit EngineWindow(const EngineProject &project);
    ~EngineWindow() override;

protected:
    LRESULT HandleWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;
    bool OnWindowCreated() override;
    void OnWindowDestroyed() override;

private:
    void ReleaseController();

    EngineProject project_;
    OrdovaViewControllerRef controller_ = nullptr;
};
