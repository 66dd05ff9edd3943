// The engine's Windows embedding library over our Qt engine. The host owns the top-level window
// and its plain message loop; Qt runs inside it: the view's native window becomes the host's
// child, the host's loop dispatches the messages of Qt's own internal window (timers, posted
// events), and the host's top-level messages pass Qt's native event filters first.

#include "engine/windows/windows_embedding_c.h"

#include "engine/engine.h"
#include "engine/engine_application.h"
#include "engine/engine_project.h"
#include "engine/engine_view.h"
#include "engine/view_controller.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <unicode/udata.h>

#include <shellscalingapi.h>
#include <windowsx.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <vector>

struct OrdovaViewController {
    std::unique_ptr<engine::ViewController> controller;
    QByteArray error; // UTF-8
};

namespace {

// The folder of the running executable: relative project paths are resolved against it. The
// buffer grows until the whole path fits (a long path may exceed MAX_PATH, up to 32,767 units).
QString ExecutableFolder()
{
    std::vector<wchar_t> path(MAX_PATH);
    DWORD length = 0;
    for (;;) {
        length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size() || path.size() >= 32768)
            break;
        path.resize(path.size() * 2);
    }
    return QFileInfo(QString::fromWCharArray(path.data(), static_cast<int>(length))).absolutePath();
}

QString Resolve(const wchar_t *path)
{
    const QString native = QString::fromWCharArray(path);
    return QDir::cleanPath(QDir(ExecutableFolder()).absoluteFilePath(QDir::fromNativeSeparators(native)));
}

// The one application object of the process, made by the first controller; Qt keeps argv.
void EnsureApplication()
{
    if (QCoreApplication::instance() != nullptr)
        return;
    static int argc = 1;
    static char programName[] = "tovrik";
    static char *argv[] = {programName, nullptr};
    new engine::EngineApplication(argc, argv);
}

// Hands ICU its data file, once; it stays mapped for the life of the process.
void LoadIcuData(const QString &path)
{
    static QFile *data = nullptr;
    if (data != nullptr)
        return;
    data = new QFile(path);
    if (!data->open(QIODevice::ReadOnly))
        return;
    if (uchar *bytes = data->map(0, data->size())) {
        UErrorCode status = U_ZERO_ERROR;
        udata_setCommonData(bytes, &status);
    }
}

engine::Engine *EngineOf(OrdovaEngineRef ref)
{
    return engine::Engine::fromRef(ref);
}

} // namespace

extern "C" {

OrdovaViewControllerRef OrdovaViewControllerCreate(int width, int height, const OrdovaEngineProjectDesc *project)
{
    if (project == nullptr || project->struct_size < sizeof(OrdovaEngineProjectDesc) ||
        project->app_library_path == nullptr)
        return nullptr;
    EnsureApplication();
    if (project->icu_data_path != nullptr)
        LoadIcuData(Resolve(project->icu_data_path));

    // The data folder is the application library's folder; its assets lie below it.
    engine::EngineProject engineProject(QFileInfo(Resolve(project->app_library_path)).absolutePath());
    if (project->entry_point != nullptr)
        engineProject.setEntryPoint(QString::fromUtf8(project->entry_point));
    QStringList arguments;
    for (int i = 0; i < project->entry_point_argc; ++i)
        arguments.append(QString::fromUtf8(project->entry_point_argv[i]));
    engineProject.setEntryPointArguments(arguments);

    auto controller = new OrdovaViewController{std::make_unique<engine::ViewController>(width, height, engineProject), {}};
    controller->error = controller->controller->errorString().replace(u'\n', u' ').toUtf8();
    if (engine::Engine *engine = controller->controller->engine()) {
        // The application failed beyond repair: one line, then the host's loop ends with 1.
        engine->setFatalErrorHandler([](const QString &reason) {
            std::fprintf(stderr, "tovrik: %s\n", QString(reason).replace(u'\n', u' ').toLocal8Bit().constData());
            std::fflush(stderr);
            ::PostQuitMessage(1);
        });
    }
    if (engine::EngineView *view = controller->controller->view()) {
        // A native, frameless window of its own, which the host adopts as its child.
        view->setWindowFlags(Qt::FramelessWindowHint);
        view->setAttribute(Qt::WA_NativeWindow);
        view->winId();
        view->show();
    }
    return controller;
}

void OrdovaViewControllerDestroy(OrdovaViewControllerRef controller)
{
    delete controller;
}

const char *OrdovaViewControllerGetError(OrdovaViewControllerRef controller)
{
    return controller->error.constData();
}

OrdovaEngineRef OrdovaViewControllerGetEngine(OrdovaViewControllerRef controller)
{
    engine::Engine *engine = controller->controller->engine();
    return engine != nullptr ? engine->ref() : nullptr;
}

OrdovaViewRef OrdovaViewControllerGetView(OrdovaViewControllerRef controller)
{
    return reinterpret_cast<OrdovaViewRef>(controller->controller->view());
}

void OrdovaViewControllerForceRedraw(OrdovaViewControllerRef controller)
{
    if (engine::EngineView *view = controller->controller->view())
        view->forceRedraw();
}

bool OrdovaViewControllerHandleTopLevelWindowProc(OrdovaViewControllerRef, HWND window, UINT message, WPARAM wparam,
                                                  LPARAM lparam, LRESULT *result)
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher == nullptr)
        return false;
    MSG native{};
    native.hwnd = window;
    native.message = message;
    native.wParam = wparam;
    native.lParam = lparam;
    native.time = static_cast<DWORD>(::GetMessageTime());
    const DWORD position = ::GetMessagePos();
    native.pt = {GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    qintptr filtered = 0;
    if (!dispatcher->filterNativeEvent(QByteArrayLiteral("windows_generic_MSG"), &native, &filtered))
        return false;
    *result = static_cast<LRESULT>(filtered);
    return true;
}

HWND OrdovaViewGetWindow(OrdovaViewRef view)
{
    return reinterpret_cast<HWND>(reinterpret_cast<engine::EngineView *>(view)->winId());
}

void OrdovaEngineSetNextFrameCallback(OrdovaEngineRef ref, OrdovaFrameCallback callback, void *user_data)
{
    if (engine::EngineView *view = EngineOf(ref)->view())
        view->setNextFrameCallback([callback, user_data] { callback(user_data); });
}

void OrdovaEngineReloadSystemFonts(OrdovaEngineRef ref)
{
    // Qt reads the system's fonts again on its own; the view's widgets lay their texts out anew.
    if (engine::EngineView *view = EngineOf(ref)->view()) {
        QEvent changed(QEvent::ApplicationFontChange);
        QCoreApplication::sendEvent(view, &changed);
        for (QWidget *child : view->findChildren<QWidget *>()) {
            QEvent childChanged(QEvent::ApplicationFontChange);
            QCoreApplication::sendEvent(child, &childChanged);
        }
        view->update();
    }
}

void OrdovaEngineUpdateSystemLocales(OrdovaEngineRef)
{
    // The view is the host's child, so Qt never sees the broadcast itself: the application reads
    // the system's locale again on Qt's own notice.
    if (QCoreApplication *application = QCoreApplication::instance())
        QCoreApplication::postEvent(application, new QEvent(QEvent::LocaleChange));
}

UINT OrdovaGetDpiForMonitor(HMONITOR monitor)
{
    UINT x = 96;
    UINT y = 96;
    if (monitor == nullptr || FAILED(::GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &x, &y)))
        return 96;
    return x;
}

void OrdovaEngineResyncOutputStreams(void)
{
    // This library's runtime has standard streams of its own: point them at the host's console.
    if (::GetConsoleWindow() == nullptr)
        return;
    FILE *unused = nullptr;
    ::freopen_s(&unused, "CONOUT$", "w", stdout);
    ::freopen_s(&unused, "CONOUT$", "w", stderr);
    std::ios::sync_with_stdio();
}

} // extern "C"
