/*
 * Reads the user's theme choice from the registry and passes it to the title bar through a
 * replaceable function pointer, so that a caller can intercept the setting.
 */
#include "app_theme.h"

#include <dwmapi.h>

// The mingw headers do not declare it yet.
#ifndef DWMWA_USE_IMMERSIVE_DARK_MODE
#define DWMWA_USE_IMMERSIVE_DARK_MODE 20
#endif

namespace {

constexpr wchar_t kThemeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kLightThemeValue[] = L"AppsUseLightTheme";

WindowAttributeSetter windowAttributeSetter = &::DwmSetWindowAttribute;

} // namespace

void ApplyAppTheme(HWND window)
{
    DWORD light = 0;
    DWORD size = sizeof(light);
    // The type filter makes a value of another type fail like a missing one, so the zero that
    // `light` starts with is not taken for dark.
    if (::RegGetValueW(HKEY_CURRENT_USER, kThemeKey, kLightThemeValue, RRF_RT_REG_DWORD, nullptr, &light, &size) !=
        ERROR_SUCCESS)
        return;
    const BOOL dark = light == 0 ? TRUE : FALSE;
    windowAttributeSetter(window, DWMWA_USE_IMMERSIVE_DARK_MODE, &dark, sizeof(dark));
}

WindowAttributeSetter ReplaceWindowAttributeSetter(WindowAttributeSetter setter)
{
    const WindowAttributeSetter previous = windowAttributeSetter;
    windowAttributeSetter = setter;
    return previous;
}
