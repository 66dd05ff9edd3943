#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

// tovrik.exe of this build, started with the test engine set from `settings` (see
// test_engine.h), its standard output and error going to a file. The process is ended when the
// object goes, if it still runs.
using Settings = std::map<std::string, std::string>;

class TovrikProcess {
public:
    explicit TovrikProcess(const Settings &settings, const std::wstring &arguments = L"");
    ~TovrikProcess();
    TovrikProcess(const TovrikProcess &) = delete;
    TovrikProcess &operator=(const TovrikProcess &) = delete;

    bool Started() const { return process_ != nullptr; }
    // Waits (up to 20 s) until the engine's log has a line starting with `prefix`.
    bool WaitForLine(const std::string &prefix);
    // The engine's log so far.
    std::vector<std::string> Log() const;
    // The lines of the log starting with `prefix`.
    std::vector<std::string> Lines(const std::string &prefix) const;
    // The program's top-level window, or none.
    HWND Window() const;
    // Waits until the engine has run the next-frame callback; then the program's window.
    HWND WaitUntilShown();
    // Waits (up to 20 s) for the program to end; its exit code, or STILL_ACTIVE.
    DWORD WaitForExit();
    // What the program wrote on standard output and error.
    std::string Output() const;

private:
    std::string logPath_;
    std::string outputPath_;
    HANDLE process_ = nullptr;
    DWORD processId_ = 0;
};

// The folder of the running test program, which holds tovrik.exe and the test engine.
std::wstring ProgramFolder();
// A rectangle as "(left, top) width x height".
std::string Describe(const RECT &rect);
