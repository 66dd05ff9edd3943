#pragma once

#include <QString>
#include <QStringList>

namespace tovrik_ui {

// Registers the bundled faces with the application's font database, each file once; later calls
// do nothing. The text faces (Nunito, Roboto Mono) come together; each of the four Phosphor icon
// families comes on its first use, since the icon files are large and registering them all would
// slow the program's first frame. Needs a QGuiApplication; safe from any thread.
class FontLoader {
public:
    // The text faces.
    static void ensureLoaded();
    // One icon family ("PhosphorRegular", "PhosphorBold", "PhosphorFill" or "PhosphorDuotone").
    static void ensureIconFamilyLoaded(const QString &family);
    // The families registered from all the bundled files (for diagnostics and tests).
    static QStringList loadedFamilies();
};

} // namespace tovrik_ui
