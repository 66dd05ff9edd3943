/*
 * Registers the bundled font files with Qt on demand and records the families they provide. The
 * public functions take the lock of one shared Registry and call load() for the files they need;
 * load() readies the resources once, skips files it has already seen and adds the rest.
 */
#include "tovrik_ui/theme/font_loader.h"

#include <QFontDatabase>
#include <QSet>
#include <QtGlobal>

#include <mutex>

// Resources of a static library must be initialised explicitly, outside any namespace.
static void initFontResources() { Q_INIT_RESOURCE(tovrik_ui_fonts); }

namespace tovrik_ui {

namespace {

const char *const kTextFiles[] = {"Nunito-Regular", "Nunito-Bold", "Nunito-Black", "RobotoMono-Regular"};
// The icon files are named as their families.
const char *const kIconFiles[] = {"PhosphorRegular", "PhosphorBold", "PhosphorFill", "PhosphorDuotone"};

struct Registry {
    std::mutex mutex;
    bool resourcesReady = false;
    QSet<QString> files;
    QStringList families;

    // Registers the bundled file `file` unless it was; the caller holds the mutex.
    void load(const QString &file)
    {
        if (files.contains(file))
            return;
        if (!resourcesReady) {
            initFontResources();
            resourcesReady = true;
        }
        // Recorded before the attempt, so a file that fails is warned about once and not tried
        // again.
        files.insert(file);
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/%1.ttf").arg(file));
        if (id < 0)
            qWarning("Bundled font %s could not be registered", qPrintable(file));
        else
            families << QFontDatabase::applicationFontFamilies(id);
    }
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

} // namespace

void FontLoader::ensureLoaded()
{
    Registry &r = registry();
    const std::lock_guard lock(r.mutex);
    for (const char *file : kTextFiles)
        r.load(QLatin1String(file));
}

void FontLoader::ensureIconFamilyLoaded(const QString &family)
{
    Registry &r = registry();
    const std::lock_guard lock(r.mutex);
    // A name that is not in the list matches nothing, so the call then loads nothing and gives no
    // warning.
    for (const char *file : kIconFiles) {
        if (family == QLatin1String(file))
            r.load(family);
    }
}

QStringList FontLoader::loadedFamilies()
{
    ensureLoaded();
    for (const char *file : kIconFiles)
        ensureIconFamilyLoaded(QLatin1String(file));
    // The lock is taken only now because std::mutex is not recursive: holding it across the calls
    // above, which lock it themselves, would deadlock.
    Registry &r = registry();
    const std::lock_guard lock(r.mutex);
    return r.families;
}

} // namespace tovrik_ui
