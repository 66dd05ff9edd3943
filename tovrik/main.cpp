// The application library's entry point: the engine loads "data/app.so" and calls it with the
// interfaces it offers (view, channels, error hooks). Nothing else is exported.

#include "engine/api/app_engine.h"
#include "tovrik/application/platform_services.h"
#include "tovrik/presentation/startup/app_startup.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QWidget>

extern "C" __attribute__((visibility("default"))) int ordova_app_main(engine::AppEngine *engine)
{
    if (!engine)
        return 1;
    tovrik::StartupEnvironment environment;
    environment.assetsPath = engine->assetsPath();
    environment.appDataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    environment.platformOverrides = [engine] { return tovrik::PlatformServices::overChannels(engine->messenger()).overrides(); };
    environment.setErrorHook = [engine](engine::ErrorHook hook) { engine->setErrorHook(std::move(hook)); };
    environment.setRoot = [engine](QWidget *root) { engine->view().setRoot(root); };
    environment.quit = [] { QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection); };
    // Start-up runs on the engine's event loop from here and keeps what the application needs
    // until the end. The view owns it, so it goes with the view at exit, after the root it made.
    auto *startup = new tovrik::AppStartup(std::move(environment), engine->view().widget());
    startup->run();
    return 0;
}
