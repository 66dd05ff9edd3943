#pragma once

#include "tovrik/infrastructure/local_storage/app_theme_mode.h"

#include "foundation/providers/provider.h"

namespace tovrik_ui {
class CustomColorScheme;
} // namespace tovrik_ui

namespace tovrik {

// Whether the platform's palette is a dark one.
bool platformIsDark();
// The scheme of `mode`; the system mode follows `systemIsDark`.
const tovrik_ui::CustomColorScheme &colorSchemeFor(AppThemeMode mode, bool systemIsDark);

// Whether the platform shows dark colours now (read when the scheme is computed; tests override it).
extern const foundation::Provider<bool> platformIsDarkProvider;

// The colour scheme of the stored theme mode. The two schemes are shared objects, so an unchanged
// choice gives the identical one.
extern const foundation::Provider<const tovrik_ui::CustomColorScheme *> themeColorSchemeProvider;

// The theme mode of the window: system, light or dark as stored.
extern const foundation::Provider<AppThemeMode> uiThemeModeProvider;

} // namespace tovrik
