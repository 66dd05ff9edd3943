#pragma once

#include <windows.h>

// Sets a window attribute: DwmSetWindowAttribute's signature.
using WindowAttributeSetter = HRESULT(WINAPI *)(HWND window, DWORD attribute, LPCVOID value, DWORD size);

// Makes the title bar of `window` follow the Windows app theme: dark when "AppsUseLightTheme" of
// the current user is 0, light for any other number; unchanged when the value is missing or no
// DWORD.
void ApplyAppTheme(HWND window);

// Replaces the function that sets the title bar's attribute (DwmSetWindowAttribute by default);
// returns the one it replaced.
WindowAttributeSetter ReplaceWindowAttributeSetter(WindowAttributeSetter setter);
