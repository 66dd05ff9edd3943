#pragma once

#include "engine/api/app_engine.h"
#include "engine/engine_c.h"
#include "engine/engine_project.h"
#include "engine/messenger.h"

#include <QLibrary>

#include <map>
#include <memory>

namespace engine {

class EngineView;
class PluginRegistrar;

// Runs the compiled application: loads "app.so" from the project's data folder by its absolute
// path, hands its entry point the AppEngine (messenger, view, error hooks), and keeps the
// registrars of the plug-ins that serve the application's channels.
class Engine {
public:
    // `view` (optional) must outlive the engine.
    Engine(EngineProject project, EngineView *view);
    ~Engine();
    Engine(const Engine &) = delete;
    Engine &operator=(const Engine &) = delete;

    // Loads the application library and runs its entry point. On failure answers false with one
    // line naming the file and the reason.
    bool run(QString *error);

    const EngineProject &project() const { return m_project; }
    Messenger &messenger() { return m_messenger; }
    EngineView *view() const { return m_view; }
    // What the application is given; tests play the application through it.
    AppEngine &appEngine();

    // The registrar of `pluginName`, made on the first request.
    PluginRegistrar &registrar(const QString &pluginName);
    // The plug-ins in the order of their registrars' first requests.
    QStringList pluginNames() const { return m_pluginOrder; }

    // Receives the application's fatal errors (default: one line on standard error, then the event
    // loop ends with exit code 1).
    void setFatalErrorHandler(std::function<void(const QString &reason)> handler);

    // Hands a failure of the application's code to its error hook (or standard error).
    void reportUncaught(const std::exception_ptr &error, const QString &context);

    OrdovaEngineRef ref() { return reinterpret_cast<OrdovaEngineRef>(this); }
    static Engine *fromRef(OrdovaEngineRef ref) { return reinterpret_cast<Engine *>(ref); }

    class Shim;

private:
    friend class Shim;
    void fatalError(const QString &reason);

    EngineProject m_project;
    EngineView *m_view;
    Messenger m_messenger;
    Shim *m_shim;
    QLibrary m_library;
    ErrorHook m_errorHook;
    std::function<void(const QString &)> m_fatalHandler;
    bool m_inEntryPoint = false;
    QString m_entryFailure;
    int m_uncaughtToken = 0;
    std::map<QString, std::unique_ptr<PluginRegistrar>> m_registrars;
    QStringList m_pluginOrder;
};

} // namespace engine
