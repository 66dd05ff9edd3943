#include "tovrik_ui/theme/font_loader.h"

#include <QFontDatabase>
#include <QtGlobal>

#include <mutex>

// Resources of a static library must be initialised explicitly, outside any namespace.
static void initFontResources() { Q_INIT_RESOURCE(tovrik_ui_fonts); }

namespace tovrik_ui {

namespace {
QStringList &families()
{
    static QStringList list;
    return list;
}
} // namespace

void FontLoader::ensureLoaded()
{
    static std::once_flag once;
    std::call_once(once, [] {
        initFontResources();
        const char *files[] = {"Nunito-Regular", "Nunito-Bold", "Nunito-Black", "RobotoMono-Regular",
                               "PhosphorRegular", "PhosphorBold", "PhosphorFill", "PhosphorDuotone"};
        for (const char *file : files) {
            const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/%1.ttf").arg(QLatin1String(file)));
            if (id < 0)
                qWarning("Bundled font %s could not be registered", file);
            else
                families() << QFontDatabase::applicationFontFamilies(id);
        }
    });
}

QStringList FontLoader::loadedFamilies()
{
    ensureLoaded();
    return families();
}

} // namespace tovrik_ui
