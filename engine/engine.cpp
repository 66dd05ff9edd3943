/*
 * Loads the application library, calls its entry point with a shim object and turns a failure at
 * any of these steps into one line of text. The application reaches the engine through that shim,
 * which forwards calls while it is attached: its channel calls use the messenger's application
 * side, while plug-in registrars get the platform side of the same messenger. Uncaught exceptions
 * arrive at reportUncaught from both the messenger and UncaughtErrors. A fatal error becomes the
 * result of run() while the entry point executes, and goes to the host afterwards.
 */
#include "engine/engine.h"

#include "engine/engine_view.h"
#include "engine/method_channel.h"
#include "engine/plugin_registrar.h"
#include "engine/uncaught_errors.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

#include <cstdio>

namespace engine {

// The AppEngine handed to the application. The application may keep it for the whole process
// (in objects it destroys only at exit), so it is never freed: once its engine has shut down it
// is detached and its calls do nothing. Every shim stays reachable from one list.
class Engine::Shim final : public AppEngine, public AppMessenger {
public:
    explicit Shim(Engine *engine) : m_engine(engine)
    {
        m_next = s_all;
        s_all = this;
    }

    void detach() { m_engine = nullptr; }

    AppMessenger &messenger() override { return *this; }

    // The caller gets a reference, so there must be an object even without a view; m_noView lives
    // in the shim and therefore outlasts the engine.
    AppView &view() override
    {
        if (m_engine && m_engine->m_view)
            return *m_engine->m_view;
        return m_noView;
    }

    QString assetsPath() const override { return m_engine ? m_engine->m_project.assetsPath() : QString(); }
    QStringList entryPointArguments() const override
    {
        return m_engine ? m_engine->m_project.entryPointArguments() : QStringList();
    }

    void setErrorHook(ErrorHook hook) override
    {
        if (m_engine)
            m_engine->m_errorHook = std::move(hook);
    }

    void reportFatalError(const QString &reason) override
    {
        if (m_engine)
            m_engine->fatalError(reason);
    }

    void invokeMethod(const QString &channel, const MethodCall &call, QObject *context, ReplyCallback onReply) override
    {
        if (!m_engine)
            return;
        ReplyCallback guarded;
        if (onReply) {
            // A null QPointer cannot tell "no context given" from "context destroyed since".
            // Without this flag, a call made without a context would lose its reply.
            const bool hasContext = context != nullptr;
            guarded = [guard = QPointer<QObject>(context), hasContext, onReply = std::move(onReply)](const MethodReply &r) {
                if (hasContext && !guard)
                    return;
                onReply(r);
            };
        }
        MethodChannel(m_engine->m_messenger.appSide(), channel).invokeMethod(call.method, call.arguments, std::move(guarded));
    }

    void setMethodCallHandler(const QString &channel, MethodCallHandler handler) override
    {
        if (!m_engine)
            return;
        MethodChannel methodChannel(m_engine->m_messenger.appSide(), channel);
        // An empty handler has to be passed on empty: wrapped in the lambda below it would look
        // set, and calling it would throw std::bad_function_call.
        if (!handler) {
            methodChannel.setMethodCallHandler({});
            return;
        }
        // The lambda holds its own copy of `result`, so the handler may keep the callback and
        // answer after this call has returned.
        methodChannel.setMethodCallHandler([handler = std::move(handler)](const MethodCall &call, MethodResult result) {
            handler(call, [result](const MethodReply &reply) { result.reply(reply); });
        });
    }

private:
    // The view of an engine that has none (or no more).
    class NoView final : public AppView {
    public:
        QWidget *widget() override { return nullptr; }
        // The caller has handed the root over, so with no view to take it, it is deleted here
        // instead of leaking.
        void setRoot(QWidget *root) override { delete root; }
        void onFirstFrame(std::function<void()>) override {}
    };

    static inline Shim *s_all = nullptr;
    Engine *m_engine;
    Shim *m_next = nullptr;
    NoView m_noView;
};

Engine::Engine(EngineProject project, EngineView *view)
    : m_project(std::move(project)), m_view(view), m_shim(new Shim(this))
{
    m_messenger.setAppErrorReporter([this](std::exception_ptr error, const QString &context) { reportUncaught(error, context); });
    m_uncaughtToken = UncaughtErrors::install(
        [this](std::exception_ptr error, const QString &context) { reportUncaught(error, context); });
}

Engine::~Engine()
{
    // Uncaught failures stop arriving and the shim lets go first, so neither can reach this engine
    // while its plug-ins are being destroyed.
    UncaughtErrors::remove(m_uncaughtToken);
    m_shim->detach();
    // Plug-ins go before the messenger their handlers use, the latest registered first.
    for (auto it = m_pluginOrder.crbegin(); it != m_pluginOrder.crend(); ++it)
        m_registrars.erase(*it);
}

AppEngine &Engine::appEngine()
{
    return *m_shim;
}

bool Engine::run(QString *error)
{
    const QString path = m_project.appLibraryPath();
    // Returns false so that each failing step can report and leave in one statement; `error` may
    // be null.
    const auto fail = [&](const QString &reason) {
        if (error)
            *error = QString(path + QStringLiteral(": ") + reason).replace(u'\n', u' ');
        return false;
    };
    if (!QFileInfo(path).isAbsolute())
        return fail(QStringLiteral("the path is not absolute"));
    if (!QFileInfo::exists(path))
        return fail(QStringLiteral("the file does not exist"));

    m_library.setFileName(path);
    if (!m_library.load()) {
        // The loader's own words, without the path it repeats.
        QString reason = m_library.errorString();
        // For example, "Cannot load library /d/app.so: (/d/app.so: undefined symbol: f)" becomes
        // "(/d/app.so: undefined symbol: f)", then "(undefined symbol: f)", and loses its
        // parentheses below.
        reason.remove(QStringLiteral("Cannot load library ") + path + QStringLiteral(": "));
        reason.remove(path + QStringLiteral(": "));
        if (reason.startsWith(u'(') && reason.endsWith(u')'))
            reason = reason.mid(1, reason.size() - 2);
        return fail(QStringLiteral("cannot be loaded: ") + reason);
    }

    const QString entryName = m_project.entryPoint().isEmpty() ? QString::fromLatin1(kAppEntryPointName) : m_project.entryPoint();
    const auto entry = reinterpret_cast<AppEntryPoint>(m_library.resolve(entryName.toUtf8().constData()));
    if (!entry)
        return fail(QStringLiteral("it has no entry point %1").arg(entryName));

    int status = 0;
    // While this is set, fatalError records its reason in m_entryFailure instead of ending the
    // process. It must be cleared on both ways out, or later fatal errors would be recorded and
    // never shown.
    m_inEntryPoint = true;
    m_entryFailure.clear();
    try {
        status = entry(m_shim);
    } catch (...) {
        m_inEntryPoint = false;
        return fail(QStringLiteral("the entry point %1 failed: %2").arg(entryName, describeError(std::current_exception())));
    }
    m_inEntryPoint = false;
    // A recorded reason means failure even when the status is 0, and it is preferred to the bare
    // number; status 3 without a reason reads "status 3".
    if (status != 0 || !m_entryFailure.isEmpty()) {
        const QString reason = m_entryFailure.isEmpty() ? QStringLiteral("status %1").arg(status) : m_entryFailure;
        return fail(QStringLiteral("the entry point %1 failed: %2").arg(entryName, reason));
    }
    return true;
}

PluginRegistrar &Engine::registrar(const QString &pluginName)
{
    auto it = m_registrars.find(pluginName);
    if (it == m_registrars.end()) {
        it = m_registrars
                 .emplace(pluginName, std::make_unique<PluginRegistrar>(pluginName, m_messenger.platformSide(), m_view,
                                                                        m_project.dataFolder(), m_project.assetsPath()))
                 .first;
        // Appended only when a registrar is made, so each name occurs once. The destructor relies
        // on this order, since the map itself is sorted by name.
        m_pluginOrder.append(pluginName);
    }
    return *it->second;
}

void Engine::setFatalErrorHandler(std::function<void(const QString &reason)> handler)
{
    m_fatalHandler = std::move(handler);
}

void Engine::reportUncaught(const std::exception_ptr &error, const QString &context)
{
    if (!m_errorHook) {
        UncaughtErrors::writeToStandardError(error, context);
        return;
    }
    // An exception from the hook must not escape or hide the first failure, so both are written,
    // the original one first.
    try {
        m_errorHook(error, context);
    } catch (...) {
        UncaughtErrors::writeToStandardError(error, context);
        UncaughtErrors::writeToStandardError(std::current_exception(), QStringLiteral("the application's error hook"));
    }
}

void Engine::fatalError(const QString &reason)
{
    // Only the first reason is kept, as later ones are often its consequences.
    if (m_inEntryPoint) {
        // Still starting: run() reports it as the entry point's failure.
        if (m_entryFailure.isEmpty())
            m_entryFailure = reason;
        return;
    }
    if (m_fatalHandler) {
        m_fatalHandler(reason);
        return;
    }
    std::fprintf(stderr, "%s\n", QString(reason).replace(u'\n', u' ').toLocal8Bit().constData());
    std::fflush(stderr);
    QCoreApplication::exit(1);
}

} // namespace engine

// A null engine or name gives null; asking again with the same name gives the same registrar.
extern "C" OrdovaPluginRegistrarRef OrdovaEngineGetPluginRegistrar(OrdovaEngineRef engine, const char *pluginName)
{
    if (!engine || !pluginName)
        return nullptr;
    return engine::Engine::fromRef(engine)->registrar(QString::fromUtf8(pluginName)).ref();
}
