#pragma once

#include <QStringList>

namespace tovrik_ui {

// Registers the bundled faces (Nunito, Roboto Mono and the four Phosphor icon families) with the
// application's font database, once; later calls do nothing. Needs a QGuiApplication.
class FontLoader {
public:
    static void ensureLoaded();
    // The families registered from the bundled files (for diagnostics and tests).
    static QStringList loadedFamilies();
};

} // namespace tovrik_ui
