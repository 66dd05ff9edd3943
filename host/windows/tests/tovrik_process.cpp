/*
 * Runs tovrik.exe from the test program's own folder and watches it through two temporary files,
 * the engine's log and the program's output. The constructor hands the settings over through this
 * process's environment and removes them once the program is started, so they do not leak into the
 * next one. The waiting methods poll the log or wait on the process handle up to a limit. The
 * destructor makes sure the program has been told to end before it deletes the files.
 */
#include "tovrik_process.h"

#include <fstream>
#include <sstream>

namespace {

// The process id keeps test programs running side by side apart, and the counter keeps the files
// of one program apart: the first object gets "-1.log" and "-2.out".
std::string TempPath(const char *kind)
{
    static int count = 0;
    char folder[MAX_PATH];
    ::GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + "tovrik-test-" + std::to_string(::GetCurrentProcessId()) + "-" +
           std::to_string(++count) + "." + kind;
}

// A file that cannot be opened reads as empty, so the log is simply empty until the engine writes
// its first line. Binary mode leaves line ends as written.
std::string ReadFile(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

// In milliseconds.
constexpr DWORD kPatience = 20000;

} // namespace

std::wstring ProgramFolder()
{
    std::wstring folder(MAX_PATH, L'\0');
    // A path that does not fit is cut and its returned length equals the buffer size, so the
    // buffer doubles from 260 until the length is smaller or the buffer has reached 32768.
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, folder.data(), static_cast<DWORD>(folder.size()));
        if (length < folder.size() || folder.size() >= 32768) {
            folder.resize(length);
            break;
        }
        folder.resize(folder.size() * 2);
    }
    return folder.substr(0, folder.find_last_of(L"\\/"));
}

std::string Describe(const RECT &rect)
{
    return "(" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ") " +
           std::to_string(rect.right - rect.left) + " x " + std::to_string(rect.bottom - rect.top);
}

TovrikProcess::TovrikProcess(const std::map<std::string, std::string> &settings, const std::wstring &arguments)
    : logPath_(TempPath("log")), outputPath_(TempPath("out"))
{
    ::DeleteFileA(logPath_.c_str());
    std::map<std::string, std::string> environment = settings;
    // Set after the copy, so it wins over a log path in `settings`.
    environment["ORDOVA_TEST_ENGINE_LOG"] = logPath_;
    for (const auto &[name, value] : environment)
        ::SetEnvironmentVariableA(name.c_str(), value.c_str());

    // The handle must be inheritable, and CreateProcessW must be told to pass handles on, for the
    // program to write to the file.
    SECURITY_ATTRIBUTES inherited{sizeof(inherited), nullptr, TRUE};
    HANDLE output = ::CreateFileA(outputPath_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
    startup.hStdError = output;
    const std::wstring program = ProgramFolder() + L"\\tovrik.exe";
    // A string of its own, because CreateProcessW may write into the command line. The quotes keep
    // a folder with spaces in one piece.
    std::wstring commandLine = L"\"" + program + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
    PROCESS_INFORMATION started{};
    if (::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                         ProgramFolder().c_str(), &startup, &started)) {
        ::CloseHandle(started.hThread);
        process_ = started.hProcess;
        processId_ = started.dwProcessId;
    }
    ::CloseHandle(output);
    // The program has its own copy of the environment by now, so this does not reach it.
    for (const auto &setting : environment)
        ::SetEnvironmentVariableA(setting.first.c_str(), nullptr);
}

TovrikProcess::~TovrikProcess()
{
    // TerminateProcess returns before the process is gone, hence the second wait; the files may be
    // held open until then.
    if (process_ != nullptr) {
        if (::WaitForSingleObject(process_, 0) == WAIT_TIMEOUT)
            ::TerminateProcess(process_, 99);
        ::WaitForSingleObject(process_, kPatience);
        ::CloseHandle(process_);
    }
    ::DeleteFileA(logPath_.c_str());
    ::DeleteFileA(outputPath_.c_str());
}

std::vector<std::string> TovrikProcess::Log() const
{
    std::vector<std::string> lines;
    std::stringstream content(ReadFile(logPath_));
    for (std::string line; std::getline(content, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> TovrikProcess::Lines(const std::string &prefix) const
{
    std::vector<std::string> matching;
    for (const std::string &line : Log())
        if (line.rfind(prefix, 0) == 0)
            matching.push_back(line);
    return matching;
}

bool TovrikProcess::WaitForLine(const std::string &prefix)
{
    // Only the sleeps are counted: 1000 looks at the log, 20 ms apart.
    for (DWORD waited = 0; waited < kPatience; waited += 20) {
        if (!Lines(prefix).empty())
            return true;
        ::Sleep(20);
    }
    return false;
}

HWND TovrikProcess::Window() const
{
    // The callback cannot capture anything, so the process id goes in and the window comes out
    // through this struct. Returning FALSE stops at the first match.
    struct Search {
        DWORD processId;
        HWND found;
    } search{processId_, nullptr};
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto *search = reinterpret_cast<Search *>(data);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            wchar_t className[64] = {};
            ::GetClassNameW(window, className, 64);
            if (owner != search->processId || std::wstring(className) != L"APP_RUNNER_WIN32_WINDOW")
                return TRUE;
            search->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND TovrikProcess::WaitUntilShown()
{
    return WaitForLine("frame callback ran") ? Window() : nullptr;
}

DWORD TovrikProcess::WaitForExit()
{
    // Also the answer for a program that was never started.
    DWORD code = STILL_ACTIVE;
    if (process_ != nullptr && ::WaitForSingleObject(process_, kPatience) == WAIT_OBJECT_0)
        ::GetExitCodeProcess(process_, &code);
    return code;
}

std::string TovrikProcess::Output() const
{
    return ReadFile(outputPath_);
}
