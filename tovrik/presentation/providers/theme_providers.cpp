#include "tovrik/presentation/providers/theme_providers.h"

#include "tovrik_ui/theme/custom_color_scheme.h"

#include <QGuiApplication>
#include <QPalette>

namespace tovrik {

bool platformIsDark()
{
    // Qt 6.4 has no colour-scheme query: a window colour darker than its text is a dark palette.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

const tovrik_ui::CustomColorScheme &colorSchemeFor(AppThemeMode mode, bool systemIsDark)
{
    switch (mode) {
    case AppThemeMode::dark: return tovrik_ui::darkColorScheme();
    case AppThemeMode::light: return tovrik_ui::lightColorScheme();
    case AppThemeMode::system: break;
    }
    return systemIsDark ? tovrik_ui::darkColorScheme() : tovrik_ui::lightColorScheme();
}

} // namespace tovrik
