/*
 * Opens real windows through Win32Window and checks what Windows itself reports about them: their
 * frame, their visibility, the registered class and the thread's message queue. The window class
 * and the environment are shared by the whole process, so the tests rely on each one leaving no
 * live Win32Window, no DPI setting and no quit message behind.
 */
#include "win32_window.h"

#include "tovrik_process.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

bool WindowClassRegistered()
{
    WNDCLASSEXW info{};
    info.cbSize = sizeof(info);
    return ::GetClassInfoExW(::GetModuleHandleW(nullptr), L"APP_RUNNER_WIN32_WINDOW", &info) != 0;
}

struct DpiCase {
    const char *dpi;
    RECT expected;
};

class Win32WindowAtDpi : public testing::TestWithParam<DpiCase> {
protected:
    // Runs after a failed assertion too, so one case's DPI cannot reach a later test.
    void TearDown() override { ::SetEnvironmentVariableA("ORDOVA_TEST_ENGINE_DPI", nullptr); }
};

TEST_P(Win32WindowAtDpi, ScalesOriginAndSizeTruncatingAndStaysHidden)
{
    ::SetEnvironmentVariableA("ORDOVA_TEST_ENGINE_DPI", GetParam().dpi);
    Win32Window window;
    ASSERT_TRUE(window.Open(L"Ordova", {10, 10}, {1280, 720}));
    RECT frame{};
    ::GetWindowRect(window.GetHandle(), &frame);
    EXPECT_EQ(Describe(frame), Describe(GetParam().expected));
    EXPECT_FALSE(::IsWindowVisible(window.GetHandle()));
}

// The edges are the scaled origin plus the scaled size: at 120 DPI the factor is 1.25, so 10
// becomes 12.5 and is cut to 12, and the right edge is 12 + 1600 = 1612.
INSTANTIATE_TEST_SUITE_P(Monitors, Win32WindowAtDpi,
                         testing::Values(DpiCase{"96", {10, 10, 1290, 730}}, DpiCase{"120", {12, 12, 1612, 912}},
                                         DpiCase{"144", {15, 15, 1935, 1095}}));

TEST(Win32Window, RegistersTheClassOnceAndUnregistersItWithTheLastWindowObject)
{
    // Holds only if no earlier test left a Win32Window alive.
    ASSERT_FALSE(WindowClassRegistered());
    auto first = std::make_unique<Win32Window>();
    auto second = std::make_unique<Win32Window>();
    ASSERT_TRUE(first->Open(L"first", {10, 10}, {200, 100}));
    ASSERT_TRUE(second->Open(L"second", {10, 10}, {200, 100}));
    // Equal atoms mean both windows came from one registration.
    EXPECT_EQ(::GetClassLongPtrW(first->GetHandle(), GCW_ATOM), ::GetClassLongPtrW(second->GetHandle(), GCW_ATOM));

    // The window goes, the object stays: the class stays too.
    ::DestroyWindow(first->GetHandle());
    EXPECT_EQ(first->GetHandle(), nullptr);
    EXPECT_TRUE(WindowClassRegistered());
    first.reset();
    EXPECT_TRUE(WindowClassRegistered());
    second.reset();
    EXPECT_FALSE(WindowClassRegistered());

    // And it comes back with the next window.
    Win32Window third;
    EXPECT_TRUE(third.Open(L"third", {10, 10}, {200, 100}));
    EXPECT_TRUE(WindowClassRegistered());
}

// Sets the window's text while it is being destroyed, after its handle was cleared, and reads it
// back: both messages must still reach the window they were sent to.
class TextWhileDestroyed : public Win32Window {
public:
    HWND window = nullptr;
    std::wstring textWhileDestroyed = L"(not read)";

protected:
    void OnWindowDestroyed() override
    {
        // Open also calls this hook, through TearDown, before `window` is set; past this check
        // only the call made from WM_DESTROY remains, with the handle cleared but the window still
        // existing.
        if (window == nullptr || GetHandle() != nullptr || !::IsWindow(window))
            return;
        ::SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"closing"));
        wchar_t text[32] = {};
        ::GetWindowTextW(window, text, 32);
        textWhileDestroyed = text;
    }
};

TEST(Win32Window, MessagesAfterTheDestroyMessageReachTheWindowTheyWereSentTo)
{
    TextWhileDestroyed window;
    ASSERT_TRUE(window.Open(L"Ordova", {10, 10}, {200, 100}));
    window.window = window.GetHandle();
    ::DestroyWindow(window.window);
    EXPECT_EQ(window.textWhileDestroyed, L"closing");
}

TEST(Win32Window, ClosingPostsTheQuitMessageOnlyWhenAsked)
{
    for (const bool quit : {false, true}) {
        Win32Window window;
        ASSERT_TRUE(window.Open(L"Ordova", {10, 10}, {200, 100}));
        window.SetQuitWhenClosed(quit);
        ::SendMessageW(window.GetHandle(), WM_CLOSE, 0, 0);
        EXPECT_EQ(window.GetHandle(), nullptr);
        MSG message;
        // PM_REMOVE takes the quit message out of the queue, so it cannot end a later message
        // loop.
        EXPECT_EQ(::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE, quit);
    }
}

} // namespace
