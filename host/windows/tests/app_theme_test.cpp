/*
 * Checks the theme code against the real registry value of the current user, with the attribute
 * setter swapped for a recorder. The fixture saves the user's number, each test writes its own
 * values, and the teardown puts setter and number back. One test calls ApplyAppTheme directly on a
 * plain window; the other goes through Win32Window, so it also covers when the theme is applied.
 */
#include "app_theme.h"
#include "win32_window.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

constexpr wchar_t kThemeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// What the title bar was set to: one entry per call, TRUE for dark.
std::vector<BOOL> darkModeCalls;

HRESULT WINAPI RecordAttribute(HWND, DWORD attribute, LPCVOID value, DWORD size)
{
    // Other attributes are accepted but not recorded, so only dark mode settings count.
    if (attribute == 20 && size == sizeof(BOOL))
        darkModeCalls.push_back(*static_cast<const BOOL *>(value));
    return S_OK;
}

void WriteDword(DWORD value)
{
    ASSERT_EQ(::RegSetKeyValueW(HKEY_CURRENT_USER, kThemeKey, L"AppsUseLightTheme", REG_DWORD, &value, sizeof(value)),
              ERROR_SUCCESS);
}

// Records the title bar's attribute instead of setting it, and puts the user's theme value back.
class AppTheme : public testing::Test {
protected:
    void SetUp() override
    {
        previous_ = ReplaceWindowAttributeSetter(&RecordAttribute);
        darkModeCalls.clear();
        DWORD value = 0;
        DWORD size = sizeof(value);
        // userValue_ stays empty when no number is stored, and TearDown then leaves the value
        // deleted.
        if (::RegGetValueW(HKEY_CURRENT_USER, kThemeKey, L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value,
                           &size) == ERROR_SUCCESS)
            userValue_ = value;
    }
    void TearDown() override
    {
        ReplaceWindowAttributeSetter(previous_);
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kThemeKey, L"AppsUseLightTheme");
        if (userValue_)
            WriteDword(*userValue_);
    }

private:
    WindowAttributeSetter previous_ = nullptr;
    std::optional<DWORD> userValue_;
};

TEST_F(AppTheme, FollowsTheLightThemeValueOfTheRegistry)
{
    struct Case {
        const char *name;
        std::optional<DWORD> dword;
        const wchar_t *text;
        std::vector<BOOL> expected;
    };
    const Case cases[] = {
        {"0 is dark", 0, nullptr, {TRUE}},
        {"1 is light", 1, nullptr, {FALSE}},
        {"any other number is light", 7, nullptr, {FALSE}},
        {"a missing value sets nothing", std::nullopt, nullptr, {}},
        {"a text value sets nothing", std::nullopt, L"0", {}},
    };
    HWND window = ::CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kThemeKey, L"AppsUseLightTheme");
        if (c.dword)
            WriteDword(*c.dword);
        // The text "0" with its terminator takes 2 * 2 = 4 bytes, as many as a DWORD, so only the
        // type can make the read refuse it.
        if (c.text)
            ::RegSetKeyValueW(HKEY_CURRENT_USER, kThemeKey, L"AppsUseLightTheme", REG_SZ, c.text,
                              static_cast<DWORD>((wcslen(c.text) + 1) * sizeof(wchar_t)));
        darkModeCalls.clear();
        ApplyAppTheme(window);
        EXPECT_EQ(darkModeCalls, c.expected);
    }
    ::DestroyWindow(window);
}

TEST_F(AppTheme, AppliesAtCreationAndAgainWhenTheColourisationChanges)
{
    // Written before Open, because creating the window already reads the theme.
    WriteDword(1);
    Win32Window window;
    ASSERT_TRUE(window.Open(L"Ordova", {10, 10}, {200, 100}));
    EXPECT_EQ(darkModeCalls, std::vector<BOOL>{FALSE});

    WriteDword(0);
    EXPECT_EQ(::SendMessageW(window.GetHandle(), WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0), 0);
    // SendMessageW returns after the message is handled, and the list was not cleared in between:
    // FALSE is from creation, TRUE from the message.
    EXPECT_EQ(darkModeCalls, (std::vector<BOOL>{FALSE, TRUE}));
}

} // namespace
